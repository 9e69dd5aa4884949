#pragma once
// Page directives and page scripts in an export: they draw over the stage
// picture as in the window, but without a single wait (every delay 0, "time"
// ignored) and with a key state that never presses Esc, so the page shows
// what the script leaves at its end. "sc" changes no sound: nothing plays.

#include "export/exportparts.h"

#include <memory>

namespace showexport {

std::unique_ptr<ExportPart> pageScriptExport();

// The fields of one directive line ("name, directive, arguments…") with its
// waits set to 0; empty for a directive that only waits or plays ("time",
// "sc"). A wait that is no integer stays as written, so the argument rule
// still refuses the directive.
QStringList withoutWaits(const QStringList& fields);

} // namespace showexport
