#pragma once
// Sound and media of a show: the background sound and its restarts, page
// sounds, media pages played by our own player, the media panel (position
// text, bar, buttons) and the video panel. The keys that switch them (F5, F7,
// F8, Alt, V) are the show's key table's: it checks their guards, keeps the
// switches and hands them over in MediaSettings. Only one file plays at a time.

#include "runner/media/mediadevice.h"
#include "system/dialogs.h"

#include <QRect>
#include <QString>

#include <functional>

namespace runner::media {

// Kept for the program run (videoSize goes back to 2 on the start screen).
struct MediaSettings {
    QString backSoundFile = QStringLiteral("backsound.mp3");
    bool backSoundWanted = true; // F5
    bool externalPlayer = false; // F8
    int videoSize = 2;           // 1: the video's own size, 2: 920 pixels wide
    bool videoFrame = false;     // V
    bool mediaPanelOn = false;   // F7 / [M]
};

// What the window shows of the player.
struct MediaView {
    bool panelVisible = false;                    // Panel3
    QString positionText = QStringLiteral("0:0"); // Label24
    int bar = 0;                                  // ScrollBar1, 0 ... 100
    bool barEnabled = false;
    bool timer2On = false;
    bool videoVisible = false; // Panel4
    QRect videoRect;           // on the screen
    bool videoFramed = false;
};

enum class PlayKind { BackgroundSound, PageSound, MediaPage };

// How a media or document page is shown.
enum class MediaRoute { Internal, AssociatedProgram };
MediaRoute routeMediaPage(const QString& name, bool externalPlayer);

// The video panel for a picture of w x h on a screen of `screenWidth` x
// `screenHeight`: its own size (size 1) or 920 wide (size 2), centred, at 0
// where it is larger than the screen. A video wider than four fifths of the
// screen always takes size 2 (and `videoSize` becomes 2).
QRect videoPanelRect(QSize picture, int screenWidth, int screenHeight, int& videoSize);

// The media picture panel's picture: its own size, or, when it is wider or
// higher than `box` (the panel's remembered size), fitted into it keeping
// its proportions.
QSize mediaPictureSize(QSize picture, QSize box);

// A picture a question page names: its own size up to 600 pixels each way;
// a larger one fitted to `box` as above.
QSize namedPictureSize(QSize picture, QSize box);

enum class MediaButton { Play, Pause, Stop, Next, Previous, Step, Back };

class MediaController {
public:
    using FileExists = std::function<bool(const QString&)>;
    MediaController(MediaDevice& device, platform::Dialogs& dialogs, MediaSettings& settings,
                    FileExists exists = {});

    void setScreen(int width, int height);
    // The show has a background sound (backsound.mp3 was in it).
    void setShowHasBackSound(bool present) { m_showHasBackSound = present; }
    void setSlideshowOn(bool on) { m_slideshowOn = on; }

    // Opens and plays `path`; false when nothing plays. A media page that
    // cannot be played says so ("\"NAME\" kann nicht abgespielt werden !").
    bool playFile(const QString& path, PlayKind kind);
    // Stop, close and hide; only when something is open.
    void stopPlayback();

    // Before each page and slideshow step: an idle player, or the end of the
    // previous page's own sound, starts the background sound again.
    void restartBackgroundSound(bool previousPageHadSound);
    // "sc": a new background sound file, played at once where sounds play.
    void changeBackgroundSound(const QString& path, bool pageHasSound);
    // Leaving a page: a page played internally is stopped.
    void leavePage();

    // The media panel switched to `on` (F7, [M]: the show's key table has checked
    // their guards); shown while something is open.
    void setMediaPanel(bool on);

    // Media panel.
    void timer2Timer();
    void mediaButton(MediaButton button);
    void scrollBarEnter();
    void scrollBarScroll(int barPosition);

    bool playing() const { return m_device.mode() == DeviceMode::Playing; }
    bool pageHasSound() const { return m_pageHasSound; }
    bool playedInternally() const { return m_playedInternally; }
    qint64 mediaLength() const { return m_length; }
    qint64 mediaStep() const { return m_step; }
    const MediaView& view() const { return m_view; }

private:
    bool open(const QString& path);
    void updatePosition();
    void takeLengthWhenKnown();
    void pauseIfPlaying();
    void say(const QString& text) { m_dialogs.message(text); }

    MediaDevice& m_device;
    platform::Dialogs& m_dialogs;
    MediaSettings& m_settings;
    FileExists m_exists;
    MediaView m_view;
    int m_screenWidth = 1024, m_screenHeight = 768;
    bool m_showHasBackSound = false;
    bool m_slideshowOn = false;
    bool m_pageHasSound = false;
    bool m_playedInternally = false;
    qint64 m_length = 0;
    qint64 m_step = 0;
};

} // namespace runner::media
