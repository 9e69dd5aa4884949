/*
 * Drives one sound recording from Rec to playback with two flags, m_recording and m_playing, and a
 * single file that a new recording replaces. The clicks and the timer change the flags and call
 * the audio port; the port answers through playbackEnded() and recordingFailed(), which do nothing
 * unless the matching flag is set. The file is temporary: activate() and close() both delete it.
 */
#include "recorder/voicerecorder.h"

#include "system/folders.h"

#include <QFile>

namespace recorder {

VoiceRecorder::VoiceRecorder(AudioPort& audio, RecorderView& view, platform::Dialogs& dialogs,
                             QString dataFolder, std::function<void()> endVolumeProgram)
    : m_audio(audio), m_view(view), m_dialogs(dialogs), m_dataFolder(std::move(dataFolder)),
      m_endVolumeProgram(std::move(endVolumeProgram)) {
    // Without a data folder the file name stays empty; recClick() then refuses to record and
    // nothing is saved or deleted.
    if (!m_dataFolder.isEmpty()) m_recordingFile = m_dataFolder + QStringLiteral("/sound.wav");
    m_audio.setListener(this);
}

VoiceRecorder::~VoiceRecorder() {
    m_audio.setListener(nullptr);
}

void VoiceRecorder::setCounter(int seconds) {
    m_counter = seconds;
    m_view.showCounter(seconds);
}

void VoiceRecorder::setRecording(bool recording) {
    m_recording = recording;
    m_view.setTimerRunning(recording);
}

void VoiceRecorder::deleteRecording() {
    if (!m_recordingFile.isEmpty()) QFile::remove(m_recordingFile);
}

void VoiceRecorder::activate() {
    if (m_endVolumeProgram) m_endVolumeProgram();
    m_audio.discardRecording();
    deleteRecording();
    setCounter(0);
    setRecording(false);
    m_playing = false;
}

void VoiceRecorder::recClick() {
    // Cleared before stopSound(), so an end of playback reported from there is ignored.
    m_playing = false;
    if (m_recording) {
        m_dialogs.message(kPressPlayFirst);
        m_view.focusPlayStop();
        return;
    }
    m_view.focusPlayStop();
    m_audio.stopSound();
    setCounter(0);
    if (m_recordingFile.isEmpty()) {
        m_dialogs.message(kNoDataFolder);
        m_view.focusRec();
        return;
    }
    // Set before the port starts, because recordingFailed() ignores reports while the flag is off.
    setRecording(true);
    const StartResult started = m_audio.startRecording();
    if (started == StartResult::Started) return;
    setRecording(false);
    m_dialogs.message(started == StartResult::NoInput ? kNoInput : kInputRefused);
    m_view.focusRec();
}

void VoiceRecorder::playStopClick() {
    if (m_playing) {
        m_audio.stopSound();
        m_playing = false;
        return;
    }
    const bool wasRecording = m_recording;
    setRecording(false);
    setCounter(0);
    m_audio.stopSound();
    // The new recording replaces the one before, also when nothing came in.
    if (wasRecording) deleteRecording();
    if (!m_recordingFile.isEmpty()) m_audio.stopAndSave(m_recordingFile);
    // The existing file decides, so Play without a new Rec repeats the earlier recording while its
    // file is there.
    if (!m_recordingFile.isEmpty() && QFile::exists(m_recordingFile)) {
        m_playing = true; // before play(): a port that fails at once reports the end
        m_audio.play(m_recordingFile);
        return;
    }
    m_dialogs.message(kPressRecFirst);
    m_view.focusRec();
}

void VoiceRecorder::tick() {
    if (m_recording) setCounter(m_counter + 1);
}

void VoiceRecorder::close() {
    setRecording(false);
    m_audio.discardRecording();
    m_audio.stopSound();
    m_playing = false;
    deleteRecording();
    if (m_endVolumeProgram) m_endVolumeProgram();
}

void VoiceRecorder::playbackEnded(bool failed) {
    if (!m_playing) return;
    m_playing = false;
    if (failed) m_dialogs.message(kCannotPlay);
}

void VoiceRecorder::recordingFailed() {
    if (!m_recording) return;
    setRecording(false);
    setCounter(0);
    m_dialogs.message(kInputLost);
    m_view.focusRec();
}

QString recorderDataFolder() {
    const QString temp = platform::getTempFolder();
    if (temp.isEmpty()) return {};
    const QString folder = temp + QStringLiteral("/ORVDATA");
    return platform::ensurePrivateFolder(folder) ? folder : QString();
}

// Sizes follow the width on screens higher than 0.625 of their width, else the height: 1280 x 1024
// gives 1280 / 1024 = 1.25, 1920 x 1080 gives 1080 / 768 = 1.40625. Fonts at 120 dots per inch
// then take the latter to 1.125. A size of zero or less gives 1.0.
double recorderScale(int width, int height, int dotsPerInch) {
    if (width <= 0 || height <= 0) return 1.0;
    double factor = static_cast<double>(height) / width > 0.625 ? width / 1024.0 : height / 768.0;
    if (dotsPerInch > 0 && dotsPerInch != 96) factor *= 96.0 / dotsPerInch;
    return factor;
}

} // namespace recorder
