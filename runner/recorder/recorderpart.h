#pragma once
// [V] in a show: the voice recorder window of the program, found among the
// main window's children (the program makes it there), opens modally.

#include "runner/recorder/recorderport.h"

class QWidget;

namespace runner {

class RecorderPart : public RecorderPort {
public:
    explicit RecorderPart(QWidget& mainWindow) : m_mainWindow(mainWindow) {}
    void showVoiceRecorder() override;

private:
    QWidget& m_mainWindow;
};

} // namespace runner
