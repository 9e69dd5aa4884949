#pragma once
// The player the media logic drives: open a file, play, pause, stop, seek,
// and tell length, position, mode and picture size. The program uses
// QtMediaDevice (Qt Multimedia on GStreamer); tests script one.

#include <QSize>
#include <QString>
#include <QtGlobal>

namespace runner::media {

enum class DeviceMode { Closed, Stopped, Playing, Paused };

class MediaDevice {
public:
    virtual ~MediaDevice() = default;
    // Opens the file; false when it cannot be played.
    virtual bool open(const QString& path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual void seek(qint64 positionMs) = 0;
    // 0 for a file of zero length, and while lengthFollows().
    virtual qint64 lengthMs() const = 0;
    // The open file's length is not known yet: it comes once the file plays
    // (many MP3 files tell it only then). Such a file is no file of zero length.
    virtual bool lengthFollows() const { return false; }
    virtual qint64 positionMs() const = 0;
    virtual DeviceMode mode() const = 0;
    // The picture size of a video; empty for a sound.
    virtual QSize videoSize() const = 0;
    // Whether the system has an audio output at all. Without one a sound
    // cannot be heard, and opening it may hold the window for seconds.
    virtual bool canPlaySound() const { return true; }
};

} // namespace runner::media
