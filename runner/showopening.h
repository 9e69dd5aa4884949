#pragma once
// Which packed show "Start SHOW" extracts: the file the program was opened
// with (a double click in the file manager), else show.dav of the start
// folder; and, when that show.dav is not there, the open dialog for another
// .dav instead of only giving up.

#include "system/dialogs.h"

#include <QString>

#include <optional>

namespace runner {

// `openedFile` (absolute; empty when the program was started without one),
// else StartFolder/show.dav.
QString showToStart(const QString& openedFile, const QString& startFolder);

// After an extraction of `resourceFile` failed: when the file is not there,
// the open dialog for a .dav in the start folder; nullopt on Esc and for a
// file that is there (a damaged show has said what is wrong with it).
std::optional<QString> chooseOtherShow(platform::Dialogs& dialogs, const QString& resourceFile,
                                       const QString& startFolder);

QString openShowCaption();
QString openShowFilter();

} // namespace runner
