#pragma once
// The recorder's sound through Qt Multimedia: the default sound input is
// read by a QAudioSource (asking for 8-bit mono 22050 Hz, converting when
// the device offers another format), the file is played by a QSoundEffect (the
// program's simple sound player).
// Nothing touches the sound system before the first Rec or Play.

#include "recorder/audioport.h"
#include "recorder/sampleconverter.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QAudioSource;
class QIODevice;
class QSoundEffect;

namespace recorder {

class QtAudioPort : public QObject, public AudioPort {
    Q_OBJECT
public:
    explicit QtAudioPort(QObject* parent = nullptr);
    ~QtAudioPort() override;

    StartResult startRecording() override;
    void stopAndSave(const QString& file) override;
    void discardRecording() override;
    void play(const QString& file) override;
    void stopSound() override;

private:
    void readInput();
    void inputStateChanged();
    void playerStateChanged();
    void playerStatusChanged();
    void endPlayback(bool failed);

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_input = nullptr;
    std::optional<SampleConverter> m_converter;
    std::vector<std::uint8_t> m_samples;

    QSoundEffect* m_player = nullptr;
    bool m_playing = false;
};

} // namespace recorder
