#pragma once
// The voice recorder without its window: Rec, Play/Stop, the seconds counter
// and closing, over an AudioPort, telling the user through Dialogs. The
// window shows the counter, runs the one-second timer and moves the focus
// as the recorder asks through RecorderView.

#include "recorder/audioport.h"
#include "system/dialogs.h"

#include <QString>

#include <functional>

namespace recorder {

class RecorderView {
public:
    virtual ~RecorderView() = default;
    virtual void showCounter(int seconds) = 0;
    virtual void setTimerRunning(bool running) = 0;
    // Focus the button and put the mouse pointer onto its middle, at the
    // pointer's own height.
    virtual void focusRec() = 0;
    virtual void focusPlayStop() = 0;
};

// The recorder's own texts.
inline const QString kPressPlayFirst = QStringLiteral("Zuerst PLAY drücken !");
inline const QString kPressRecFirst = QStringLiteral("Zuerst REC drücken !");
inline const QString kNoInput =
    QStringLiteral("Es wurde kein Mikrofon gefunden. Eine Aufnahme ist nicht möglich.");
inline const QString kInputRefused =
    QStringLiteral("Das Mikrofon lässt sich nicht öffnen (belegt oder der Zugriff wurde verweigert). "
                   "Eine Aufnahme ist nicht möglich.");
inline const QString kInputLost =
    QStringLiteral("Das Mikrofon ist nicht mehr verfügbar. Die Aufnahme wurde abgebrochen.");
inline const QString kNoDataFolder =
    QStringLiteral("Es gibt keinen Datenordner für die Aufnahme. Eine Aufnahme ist nicht möglich.");
inline const QString kCannotPlay = QStringLiteral("Die Aufnahme kann nicht abgespielt werden.");

class VoiceRecorder : public AudioPortListener {
public:
    // `dataFolder` holds the recording ("" when there is none: Rec then says
    // so). `endVolumeProgram` ends the volume control this program started.
    VoiceRecorder(AudioPort& audio, RecorderView& view, platform::Dialogs& dialogs, QString dataFolder,
                  std::function<void()> endVolumeProgram);
    ~VoiceRecorder() override;

    // Each opening of the window.
    void activate();
    void recClick();
    void playStopClick();
    // One second of the timer.
    void tick();
    // "Quit" and closing the window by any means.
    void close();

    int counter() const { return m_counter; }
    bool recording() const { return m_recording; }
    bool playing() const { return m_playing; }
    QString recordingFile() const { return m_recordingFile; }

    void playbackEnded(bool failed) override;
    void recordingFailed() override;

private:
    void setCounter(int seconds);
    void setRecording(bool recording);
    void deleteRecording();

    AudioPort& m_audio;
    RecorderView& m_view;
    platform::Dialogs& m_dialogs;
    QString m_dataFolder;
    QString m_recordingFile;
    std::function<void()> m_endVolumeProgram;
    int m_counter = 0;
    bool m_recording = false; // the timer runs while a capture runs
    bool m_playing = false;
};

// The recorder's data folder: ORVDATA below the program's temporary folder,
// created private to the user when missing; "" when it cannot be made safe.
QString recorderDataFolder();

// The window's size factor for a screen of `width` x `height` whose window
// font has `dotsPerInch`.
double recorderScale(int width, int height, int dotsPerInch);

} // namespace recorder
