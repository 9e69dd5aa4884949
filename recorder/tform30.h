#pragma once
// The voice recorder window "OrvSound". It opens modally on demand; its
// buttons and timer go to the VoiceRecorder.

#include "recorder/audioport.h"
#include "recorder/voicerecorder.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace recorder {

class TForm30 : public QDialog, private RecorderView {
    Q_OBJECT
public:
    // With the program's own ports: Qt message boxes, the primary screen, the
    // sound system through Qt Multimedia and the data folder below the
    // temporary folder.
    explicit TForm30(QWidget* parent = nullptr);
    // `dataFolder` "" means there is none (Rec says so).
    TForm30(platform::Dialogs& dialogs, const platform::ScreenInfo& screen, AudioPort& audio,
            const QString& dataFolder, QWidget* parent = nullptr);
    ~TForm30() override;

    // Opens the recorder modally and returns when it is closed; each opening
    // starts without a recording.
    void openRecorder();

    VoiceRecorder& recorder() { return *m_recorder; }
    double scaleFactor() const { return m_factor; }

    QPushButton* Button1 = nullptr; // "Rec"
    QPushButton* Button2 = nullptr; // "Play/Stop"
    QLabel* Panel2 = nullptr;       // the seconds
    QPushButton* Button3 = nullptr; // "Quit"
    QTimer* Timer1 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls(const platform::ScreenInfo& screen);
    void showCounter(int seconds) override;
    void setTimerRunning(bool running) override;
    void focusRec() override;
    void focusPlayStop() override;
    void focusWithPointer(QPushButton* button);

    std::unique_ptr<platform::Dialogs> m_ownDialogs;
    std::unique_ptr<AudioPort> m_ownAudio;
    double m_factor = 1.0;
    std::unique_ptr<VoiceRecorder> m_recorder;
};

} // namespace recorder
