#pragma once
// What the voice recorder needs from the sound system: capture from the
// sound input into the recording file, and play that file back. The program
// uses QtAudioPort; tests script it.

#include <QString>

namespace recorder {

enum class StartResult {
    Started,
    NoInput, // no sound input on this computer
    Refused, // the input exists but would not open (in use, access refused)
};

// Told by the port about what happens while no call of the recorder runs.
class AudioPortListener {
public:
    virtual ~AudioPortListener() = default;
    // A playback is over: it reached its end, or it could not be played (`failed`).
    virtual void playbackEnded(bool failed) = 0;
    // The sound input went away during a recording; what was captured is gone.
    virtual void recordingFailed() = 0;
};

class AudioPort {
public:
    virtual ~AudioPort() = default;

    void setListener(AudioPortListener* listener) { m_listener = listener; }

    // Starts capturing; a capture still running is dropped first.
    virtual StartResult startRecording() = 0;
    // Ends the capture and writes it to `file` as 8-bit mono 22050 Hz WAV.
    // Without a running capture, or when nothing was captured, nothing is
    // written and an existing file stays as it is.
    virtual void stopAndSave(const QString& file) = 0;
    // Ends a capture without writing anything.
    virtual void discardRecording() = 0;

    // Plays the file without waiting for its end.
    virtual void play(const QString& file) = 0;
    // Ends a playback of this program; nothing happens when none runs.
    virtual void stopSound() = 0;

protected:
    AudioPortListener* listener() const { return m_listener; }

private:
    AudioPortListener* m_listener = nullptr;
};

} // namespace recorder
