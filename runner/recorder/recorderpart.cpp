#include "runner/recorder/recorderpart.h"

#include "recorder/tform30.h"

#include <QWidget>

namespace runner {

void RecorderPart::showVoiceRecorder() {
    // A main window without a recorder (the window tests) has nothing to open.
    if (auto* recorder = m_mainWindow.findChild<recorder::TForm30*>(QString(), Qt::FindDirectChildrenOnly))
        recorder->openRecorder();
}

} // namespace runner
