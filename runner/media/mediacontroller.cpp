/*
 * Drives one MediaDevice for background sound, page sounds and media pages, and keeps a MediaView
 * of what the window should show. playFile() closes whatever is open, then sets length, step and
 * view before it starts the device; stopPlayback() puts these back to their defaults.
 * m_pageHasSound and m_playedInternally set the page's own playback apart from the background
 * sound; they outlast stopPlayback() and are cleared by leavePage(). The panel's handlers seek and
 * pause the open file and refresh the view.
 */
#include "runner/media/mediacontroller.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace runner::media {

namespace {

// Played by our own player; video or sound is decided by the content.
const QStringList& internalSuffixes() {
    static const QStringList suffixes{QStringLiteral(".mp3"),  QStringLiteral(".wmv"), QStringLiteral(".mp4"),
                                      QStringLiteral(".webm"), QStringLiteral(".ogv"), QStringLiteral(".ogg"),
                                      QStringLiteral(".wav"),  QStringLiteral(".m4a")};
    return suffixes;
}

// A media page that holds a sound only (no picture).
bool isSoundFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "ogg" does not count as sound only, so an .ogg media page is still opened when there is no
    // audio output.
    return suffix == QLatin1String("mp3") || suffix == QLatin1String("wav") || suffix == QLatin1String("m4a");
}

QString positionText(qint64 position, qint64 length) {
    return QString::number(position) + QLatin1Char(':') + QString::number(length);
}

} // namespace

MediaRoute routeMediaPage(const QString& name, bool externalPlayer) {
    if (externalPlayer) return MediaRoute::AssociatedProgram;
    const QString lower = name.toLower();
    for (const QString& suffix : internalSuffixes())
        if (lower.contains(suffix)) return MediaRoute::Internal;
    return MediaRoute::AssociatedProgram;
}

QRect videoPanelRect(QSize picture, int screenWidth, int screenHeight, int& videoSize) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return {};
    // Compares w with four fifths of the screen in whole numbers: on 1024 pixels, 800 gives 4000
    // against 4096 and keeps its size, 820 gives 4100 and switches. The caller's setting is
    // changed, so later videos get size 2 as well.
    if (w * 5 > screenWidth * 4) videoSize = 2;
    // Example for size 2 on 1024 x 768: 640 x 360 becomes 920 x 518 and is placed at (52, 125).
    const QSize size = videoSize == 1 ? QSize(w, h) : QSize(920, int(std::lround(h * 920.0 / w)));
    const int x = size.width() > screenWidth ? 0 : (screenWidth - size.width()) / 2;
    const int y = size.height() > screenHeight ? 0 : (screenHeight - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

namespace {
// The width of `box` at the picture's proportions, or its height when that is too high.
QSize fittedTo(QSize picture, QSize box) {
    // Width first, then height if that overflows: 800 x 600 in a 400 x 200 box would be 300 high,
    // so it becomes 267 x 200. The callers rule out a zero width, which would break the division.
    const double ratio = double(picture.height()) / picture.width();
    const int c = int(std::lround(box.width() * ratio));
    if (box.height() < c) return {int(std::lround(box.height() / ratio)), box.height()};
    return {box.width(), c};
}
} // namespace

QSize mediaPictureSize(QSize picture, QSize box) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
    return fittedTo(picture, box);
}

QSize namedPictureSize(QSize picture, QSize box) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    // The limit is 600, whatever the box. A larger picture takes the box's size even if that
    // enlarges it: 700 x 300 in a 1000 x 800 box becomes 1000 x 429.
    if (picture.width() <= 600 && picture.height() <= 600) return picture;
    return fittedTo(picture, box);
}

MediaController::MediaController(MediaDevice& device, platform::Dialogs& dialogs, MediaSettings& settings,
                                 FileExists exists)
    : m_device(device), m_dialogs(dialogs), m_settings(settings), m_exists(std::move(exists)) {
    // playFile() calls m_exists untested, and calling an empty std::function throws, so a default
    // is put in here.
    if (!m_exists) m_exists = [](const QString& path) { return QFileInfo(path).isFile(); };
}

void MediaController::setScreen(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
}

bool MediaController::open(const QString& path) {
    stopPlayback(); // only one file plays at a time
    if (!m_device.open(path)) {
        m_device.close();
        return false;
    }
    return true;
}

bool MediaController::playFile(const QString& path, PlayKind kind) {
    if (!m_exists(path)) return false;
    // Refused before open(), so whatever is playing now goes on undisturbed.
    if (kind == PlayKind::BackgroundSound && !m_settings.backSoundWanted) return false;
    const bool mediaPage = kind == PlayKind::MediaPage;
    // Without an audio output a sound is not opened at all: the page goes on
    // as one without a sound, and the slideshow has nothing to wait for.
    if (!m_device.canPlaySound() && (!mediaPage || isSoundFile(path))) {
        if (mediaPage)
            say(QLatin1Char('"') + QFileInfo(path).fileName() +
                QStringLiteral("\" kann nicht abgespielt werden !"));
        return false;
    }
    // Set before open(), so the flag stays true even when opening fails; leavePage() clears it.
    if (kind == PlayKind::PageSound) m_pageHasSound = true;
    if (!open(path)) {
        if (mediaPage)
            say(QLatin1Char('"') + QFileInfo(path).fileName() +
                QStringLiteral("\" kann nicht abgespielt werden !"));
        return false;
    }
    m_length = m_device.lengthMs();
    // A length of 0 is accepted when the device says it will follow; takeLengthWhenKnown() then
    // fills in length and step later.
    if (m_length <= 0 && !m_device.lengthFollows()) {
        stopPlayback(); // a file of zero length: nothing plays
        return false;
    }
    // Step and Back move by a tenth of the length: 9500 ms in a file of 95000 ms.
    m_step = m_length / 10;
    m_view.positionText = QStringLiteral("0:0");
    m_view.bar = 0;
    m_view.barEnabled = mediaPage;
    m_view.panelVisible = m_settings.mediaPanelOn;
    // In a slideshow the position display stands still until the Play button turns the timer on.
    m_view.timer2On = !m_slideshowOn;
    if (mediaPage) {
        m_playedInternally = true;
        const QSize picture = m_device.videoSize();
        m_pageHasSound = picture.isEmpty(); // a sound page is waited for like a page sound
        if (!picture.isEmpty()) {
            // videoPanelRect() may change m_settings.videoSize to 2 here.
            m_view.videoRect = videoPanelRect(picture, m_screenWidth, m_screenHeight, m_settings.videoSize);
            m_view.videoFramed = m_settings.videoFrame;
            m_view.videoVisible = true;
        }
    }
    m_device.play();
    return true;
}

void MediaController::stopPlayback() {
    if (m_device.mode() != DeviceMode::Closed) {
        m_device.stop();
        m_device.close();
    }
    // These are reset even when the device was already closed, so no length or panel of an earlier
    // file remains.
    m_length = 0;
    m_step = 0;
    m_view = MediaView();
}

void MediaController::leavePage() {
    // With neither flag set, what is open is the background sound, and it plays on across the page
    // change.
    if (m_playedInternally || m_pageHasSound) stopPlayback();
    m_playedInternally = false;
    m_pageHasSound = false;
}

void MediaController::restartBackgroundSound(bool previousPageHadSound) {
    if (!m_showHasBackSound) return;
    // The page's sound is stopped even if it has not ended, which lets the background sound start
    // below. A background sound that is already playing is not restarted.
    if (previousPageHadSound) stopPlayback();
    if (!playing()) playFile(m_settings.backSoundFile, PlayKind::BackgroundSound);
}

void MediaController::changeBackgroundSound(const QString& path, bool pageHasSound) {
    // The new file is kept even when nothing is played now; restartBackgroundSound() picks it up
    // later.
    m_settings.backSoundFile = path;
    if (!m_showHasBackSound && !pageHasSound) return;
    stopPlayback();
    playFile(path, PlayKind::BackgroundSound);
}

void MediaController::setMediaPanel(bool on) {
    m_settings.mediaPanelOn = on;
    // With nothing open only the setting changes, and the next playFile() takes the panel's
    // visibility from it.
    m_view.panelVisible = on && m_device.mode() != DeviceMode::Closed;
}

// A length that was not known when the file was opened, once the device has it.
void MediaController::takeLengthWhenKnown() {
    if (m_length > 0 || m_device.mode() == DeviceMode::Closed) return;
    m_length = m_device.lengthMs();
    m_step = m_length / 10;
}

void MediaController::updatePosition() {
    takeLengthWhenKnown();
    const qint64 position = m_device.positionMs();
    // Position as a percentage: 30000 of 120000 ms gives 25. An unknown length gives 0 instead of
    // a division by zero.
    m_view.bar = m_length > 0 ? int(std::llround(std::fabs(position * 100.0 / m_length))) : 0;
    m_view.positionText = positionText(position, m_length);
}

void MediaController::timer2Timer() {
    // A background sound alone does not move the bar or the position text.
    if (!m_pageHasSound && !m_playedInternally) return;
    updatePosition();
}

void MediaController::pauseIfPlaying() {
    if (playing()) m_device.pause();
}

void MediaController::mediaButton(MediaButton button) {
    if (m_device.mode() == DeviceMode::Closed) return;
    takeLengthWhenKnown();
    // Read before stop(), so that Step and Back count from where playback was, whatever stop()
    // does to the position.
    const qint64 position = m_device.positionMs();
    const auto seekTo = [&](qint64 to) { m_device.seek(qBound<qint64>(0, to, m_length)); };
    // Every button but Pause stops the device first, and only Play starts it again; no play()
    // follows the seeks below.
    if (button != MediaButton::Pause) m_device.stop();
    switch (button) {
    case MediaButton::Play:
        m_view.timer2On = true;
        m_device.play();
        break;
    case MediaButton::Pause:
        pauseIfPlaying();
        break;
    case MediaButton::Stop:
        break;
    case MediaButton::Next:
        // The last millisecond of the file. While the length is still 0 this asks for -1, which
        // seekTo() raises to 0.
        seekTo(m_length - 1);
        break;
    case MediaButton::Previous:
        seekTo(0);
        break;
    case MediaButton::Step:
        seekTo(position + m_step);
        break;
    case MediaButton::Back:
        // Near the start the target is cut off at 0: position 5000 with a step of 9500 gives
        // -4500, so the seek goes to 0.
        seekTo(position - m_step);
        break;
    }
    updatePosition();
}

void MediaController::scrollBarEnter() {
    if (!m_view.panelVisible) return;
    // Keeps timer2Timer() from moving the bar while the user has hold of it; the Play button turns
    // the timer on again.
    m_view.timer2On = false;
    pauseIfPlaying();
}

void MediaController::scrollBarScroll(int barPosition) {
    if (!m_view.panelVisible || (!m_pageHasSound && !m_playedInternally)) return;
    m_view.timer2On = false;
    pauseIfPlaying();
    takeLengthWhenKnown();
    // The reverse of updatePosition(): bar 25 in a file of 200000 ms seeks to 50000. The result is
    // kept between 0 and the length.
    const qint64 to =
        qBound<qint64>(0, std::llround(std::fabs(m_length * double(barPosition) / 100.0)), m_length);
    m_device.seek(to);
    // The view takes the requested position rather than asking the device, so bar and text match
    // the user's move at once.
    m_view.bar = barPosition;
    m_view.positionText = positionText(to, m_length);
}

} // namespace runner::media
