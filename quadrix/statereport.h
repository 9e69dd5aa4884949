#pragma once
// The state as text, one item per line, for the quadrix tool and for tests:
// "a = V" .. "z = V", "A = (X, Y)" .. "Z = (X, Y)", "A3 = (X, Y, Z)" ..,
// "DecimalPlaces = N", "SpaceMode = 0|1", "ScriptErrorFlag = 0|1",
// "funtex1 = TEXT", "funtex2 = TEXT"; numbers as %.17g.

#include "quadrix/session.h"

#include <QStringList>

namespace quadrix {

QStringList StateLines(const Session& session);
// %.17g without the locale.
QString fullPrecision(double v);

} // namespace quadrix
