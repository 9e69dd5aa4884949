#pragma once
// The program's own font files.

#include <QString>
#include <QStringList>

namespace platform {

// Makes the font file available to this program; failures are ignored. The
// families the file brings are returned (empty on failure), for callers that
// address the font by a family name of their own.
QStringList addFontFile(const QString& file);

} // namespace platform
