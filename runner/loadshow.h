#pragma once
// loadShow: turns the archive lines and the special files of the show folder
// into the page lists, the texts and the flags of the running show.

#include "runner/showcontent.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "system/dialogs.h"

#include <QStringList>

namespace runner {

// The message of a click test in exam mode.
QString examModeMessage();

// Resets the show, reads `archiveLines` (the lines of archiv.txt) and the
// special files of state.showFolder, and puts the window into show mode.
void loadShow(ShowState& state, ShowContent& content, const QStringList& archiveLines, const ShowPorts& ports,
              platform::Dialogs& dialogs);

} // namespace runner
