/*
 * Captures the default sound input into memory and plays finished files. Incoming bytes pass from
 * readInput through the converter into m_samples and reach the disk only in stopAndSave, while
 * discardRecording drops them. A set m_source marks a running capture. During playback m_playing
 * decides whether a signal of the player counts as an end, so a stop requested through stopSound
 * is not reported to the listener.
 */
#include "recorder/qtaudioport.h"

#include "recorder/wavfile.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace recorder {
namespace {
std::optional<SampleType> sampleType(QAudioFormat::SampleFormat format) {
    switch (format) {
    case QAudioFormat::UInt8:
        return SampleType::UInt8;
    case QAudioFormat::Int16:
        return SampleType::Int16;
    case QAudioFormat::Int32:
        return SampleType::Int32;
    case QAudioFormat::Float:
        return SampleType::Float;
    // Without a matching sample type there is nothing to convert from, and startRecording answers
    // Refused.
    default:
        return std::nullopt;
    }
}
} // namespace

QtAudioPort::QtAudioPort(QObject* parent) : QObject(parent) {
}

QtAudioPort::~QtAudioPort() {
    discardRecording();
    // The player is a child object and is deleted only in the QObject destructor, so its signals
    // are cut off before this object is half gone.
    if (m_player) m_player->disconnect(this);
}

StartResult QtAudioPort::startRecording() {
    discardRecording();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return StartResult::NoInput;

    QAudioFormat wanted;
    wanted.setSampleRate(kRecordingRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::UInt8);
    // A device that can't deliver the wanted format runs in its own, and the converter makes up
    // the difference.
    const QAudioFormat format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    const std::optional<SampleType> type = sampleType(format.sampleFormat());
    if (!type) return StartResult::Refused;
    SampleConverter converter(format.sampleRate(), format.channelCount(), *type);
    if (!converter.valid()) return StartResult::Refused;

    m_source = std::make_unique<QAudioSource>(device, format);
    // A short buffer keeps the sound server's latency short, so that what was
    // said just before Play/Stop is in the recording.
    m_source->setBufferSize(format.bytesForDuration(100000));
    // The returned device belongs to the source, so m_input has to be cleared whenever m_source
    // goes.
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
        m_source.reset();
        m_input = nullptr;
        return StartResult::Refused;
    }
    // Converter and buffer are reset before the signals are connected, so the first readyRead
    // finds a fresh state.
    m_converter = converter;
    m_samples.clear();
    connect(m_input, &QIODevice::readyRead, this, &QtAudioPort::readInput);
    connect(m_source.get(), &QAudioSource::stateChanged, this, &QtAudioPort::inputStateChanged);
    return StartResult::Started;
}

void QtAudioPort::readInput() {
    if (!m_input || !m_converter) return;
    const QByteArray bytes = m_input->readAll();
    m_converter->push(bytes.constData(), static_cast<std::size_t>(bytes.size()), m_samples);
}

void QtAudioPort::inputStateChanged() {
    // Ordinary changes, such as going idle, carry no error and end nothing.
    if (!m_source || m_source->error() == QAudio::NoError) return;
    // The device went away or broke: the capture cannot go on.
    QTimer::singleShot(0, this, [this] {
        // The capture may have ended before this runs. The delay is needed because
        // discardRecording destroys the source, which must not happen inside the source's own
        // signal.
        if (!m_source) return;
        discardRecording();
        if (listener()) listener()->recordingFailed();
    });
}

void QtAudioPort::stopAndSave(const QString& file) {
    if (!m_source) return;
    // Fetches what is still waiting in the device, which would be lost after stop().
    readInput();
    m_source->disconnect(this);
    m_source->stop();
    m_source.reset();
    m_input = nullptr;
    m_converter.reset();
    std::vector<std::uint8_t> samples;
    // The swap leaves m_samples empty for the next capture, whether or not a file is written.
    samples.swap(m_samples);
    if (!samples.empty()) writeWavFile(file, samples);
}

void QtAudioPort::discardRecording() {
    if (m_source) {
        m_source->disconnect(this);
        m_source->stop();
        m_source.reset();
    }
    m_input = nullptr;
    m_converter.reset();
    m_samples.clear();
}

void QtAudioPort::play(const QString& file) {
    stopSound();
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        endPlayback(true);
        return;
    }
    // A fresh player each time: the file has been replaced since the last
    // playback, and a player keeps what it loaded.
    delete m_player;
    m_player = new QSoundEffect(this);
    connect(m_player, &QSoundEffect::playingChanged, this, &QtAudioPort::playerStateChanged);
    connect(m_player, &QSoundEffect::statusChanged, this, &QtAudioPort::playerStatusChanged);
    // Set before loading starts, because playerStatusChanged ignores a load error while this is
    // false.
    m_playing = true;
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play(); // starts once the file is loaded
}

void QtAudioPort::stopSound() {
    // Cleared before stop(), whose playingChanged would otherwise be taken for the natural end of
    // the file.
    m_playing = false;
    if (m_player) m_player->stop();
}

void QtAudioPort::playerStateChanged() {
    // A player that is still loading isn't playing either, but that is no end.
    if (m_playing && !m_player->isPlaying() && m_player->status() != QSoundEffect::Loading)
        endPlayback(false);
}

void QtAudioPort::playerStatusChanged() {
    if (m_playing && m_player->status() == QSoundEffect::Error) {
        m_player->stop();
        endPlayback(true);
    }
}

void QtAudioPort::endPlayback(bool failed) {
    m_playing = false;
    if (listener()) listener()->playbackEnded(failed);
}

} // namespace recorder
