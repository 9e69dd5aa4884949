#pragma once
// The extraction folder of one running program. Every running copy of the
// program extracts its show into a folder of its own below the private
// temporary folder, "SHOW-<process id>", held by a lock file beside it
// ("SHOW-<process id>.lock", flock) for as long as the program runs, so that
// one copy ending its show never empties the folder another copy shows from.

#include <QString>

namespace platform {

// This program's own folder below the private folder `base`, claimed on the
// first call for that base and kept until the program ends (the same path
// on every later call). Claiming removes what programs that have ended left
// behind: folders whose lock nobody holds any more, and the plain "SHOW" of
// older versions. The folder itself is not created here. Empty when no lock
// can be taken (the base cannot be made private or written).
QString ownShowFolder(const QString& base);

// The extraction folder of the main window and the pack window: the own
// folder below the temporary folder, or "SHOW" below the current folder
// when there is no temporary folder. Empty when the own folder cannot be
// claimed.
QString extractionFolderPath(const QString& tempFolder, const QString& currentFolder);

} // namespace platform
