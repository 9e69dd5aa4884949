#include "runner/media/qtmediadevice.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

namespace runner::media {

QtMediaDevice::QtMediaDevice(QVideoWidget* video, QObject* parent) : QObject(parent), m_video(video) {
    // The pipeline only runs with an audio sink: without one a sound never reaches its end.
    m_audio = new QAudioOutput(this);
    m_player.setAudioOutput(m_audio);
    if (m_video) m_player.setVideoOutput(m_video);
    // Asked once here (it answers at once, also without a sound server) and
    // again when outputs come or go, never while a page is built.
    m_devices = new QMediaDevices(this);
    m_soundOutput = !QMediaDevices::audioOutputs().isEmpty();
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this,
            [this] { m_soundOutput = !QMediaDevices::audioOutputs().isEmpty(); });
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) emit endOfMedia();
    });
}

bool QtMediaDevice::open(const QString& path) {
    close();
    QEventLoop loop;
    bool failed = false;
    const auto settle = [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) failed = true;
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia) loop.quit();
    };
    const auto c1 = connect(&m_player, &QMediaPlayer::mediaStatusChanged, &loop, settle);
    const auto c2 = connect(&m_player, &QMediaPlayer::errorOccurred, &loop, [&] {
        failed = true;
        loop.quit();
    });
    QTimer::singleShot(m_openTimeoutMs, &loop, [&] {
        failed = true;
        loop.quit();
    });
    m_player.setSource(QUrl::fromLocalFile(path));
    if (m_player.mediaStatus() != QMediaPlayer::LoadedMedia && !failed) loop.exec();
    disconnect(c1);
    disconnect(c2);
    if (failed || m_player.error() != QMediaPlayer::NoError) {
        m_player.setSource(QUrl());
        return false;
    }
    // A length not known yet follows while the file plays (lengthFollows);
    // waiting for it here would hold the window and still not get it.
    m_open = true;
    return true;
}

void QtMediaDevice::play() {
    if (m_open) m_player.play();
}
void QtMediaDevice::pause() {
    if (m_open) m_player.pause();
}
void QtMediaDevice::stop() {
    if (m_open) m_player.stop();
}
void QtMediaDevice::close() {
    m_player.stop();
    m_player.setSource(QUrl());
    m_open = false;
}
void QtMediaDevice::seek(qint64 positionMs) {
    if (m_open) m_player.setPosition(positionMs);
}
qint64 QtMediaDevice::lengthMs() const {
    return m_open ? std::max<qint64>(0, m_player.duration()) : 0;
}
bool QtMediaDevice::lengthFollows() const {
    return m_open && m_player.duration() <= 0;
}
qint64 QtMediaDevice::positionMs() const {
    return m_open ? m_player.position() : 0;
}

DeviceMode QtMediaDevice::mode() const {
    if (!m_open) return DeviceMode::Closed;
    switch (m_player.playbackState()) {
    case QMediaPlayer::PlayingState:
        return DeviceMode::Playing;
    case QMediaPlayer::PausedState:
        return DeviceMode::Paused;
    default:
        return DeviceMode::Stopped;
    }
}

QSize QtMediaDevice::videoSize() const {
    if (!m_open || !m_player.hasVideo()) return {};
    const QSize size = m_player.metaData().value(QMediaMetaData::Resolution).toSize();
    return size.isValid() && !size.isEmpty() ? size : QSize(640, 480);
}

} // namespace runner::media
