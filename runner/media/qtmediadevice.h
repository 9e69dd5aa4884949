#pragma once
// The media device on Qt Multimedia (GStreamer on Linux): one QMediaPlayer
// with its audio output and, for videos, the video widget the window shows
// as the video panel.

#include "runner/media/mediadevice.h"

#include <QMediaPlayer>
#include <QObject>

class QAudioOutput;
class QMediaDevices;
class QVideoWidget;

namespace runner::media {

class QtMediaDevice : public QObject, public MediaDevice {
    Q_OBJECT
public:
    // `video` may be null (sounds only). Without a sound card GStreamer
    // still plays to its end, silently.
    explicit QtMediaDevice(QVideoWidget* video, QObject* parent = nullptr);

    // How long open() waits for the file to be loaded.
    void setOpenTimeoutMs(int ms) { m_openTimeoutMs = ms; }

    bool open(const QString& path) override;
    void play() override;
    void pause() override;
    void stop() override;
    void close() override;
    void seek(qint64 positionMs) override;
    qint64 lengthMs() const override;
    bool lengthFollows() const override;
    qint64 positionMs() const override;
    DeviceMode mode() const override;
    QSize videoSize() const override;
    bool canPlaySound() const override { return m_soundOutput; }

    QMediaPlayer& player() { return m_player; }

signals:
    void endOfMedia();

private:
    QMediaPlayer m_player;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
    int m_openTimeoutMs = 5000;
    bool m_open = false;
    QMediaDevices* m_devices = nullptr;
    bool m_soundOutput = true;
};

} // namespace runner::media
