#include "runner/media/mediacontroller.h"

#include "system/scripteddialogs.h"

#include <gtest/gtest.h>

#include <set>

using namespace runner::media;

namespace {

// A device that plays whatever it is told, with lengths and picture sizes
// per file; a file not listed cannot be opened.
struct ScriptedDevice : MediaDevice {
    struct File {
        qint64 length = 10000;
        QSize video;
        bool lengthFollows = false; // its length is known only once it plays
    };
    std::map<QString, File> files;
    QString opened;
    DeviceMode current = DeviceMode::Closed;
    qint64 position = 0;
    QStringList calls;
    bool soundOutput = true;
    bool played = false; // since the file was opened

    bool canPlaySound() const override { return soundOutput; }
    bool open(const QString& path) override {
        calls << "open " + path;
        if (!files.count(path)) return false;
        opened = path;
        played = false;
        current = DeviceMode::Stopped;
        position = 0;
        return true;
    }
    void play() override { calls << "play", current = DeviceMode::Playing, played = true; }
    void pause() override { calls << "pause", current = DeviceMode::Paused; }
    void stop() override { calls << "stop", current = DeviceMode::Stopped; }
    void close() override { calls << "close", current = DeviceMode::Closed, opened.clear(); }
    void seek(qint64 to) override { calls << QStringLiteral("seek %1").arg(to), position = to; }
    qint64 lengthMs() const override {
        if (opened.isEmpty()) return 0;
        const File& f = files.at(opened);
        return f.lengthFollows && !played ? 0 : f.length;
    }
    bool lengthFollows() const override {
        return !opened.isEmpty() && files.at(opened).lengthFollows && lengthMs() <= 0;
    }
    qint64 positionMs() const override { return position; }
    DeviceMode mode() const override { return current; }
    QSize videoSize() const override { return opened.isEmpty() ? QSize() : files.at(opened).video; }
    void endOfMedia() { current = DeviceMode::Stopped; }
};

struct Rig {
    ScriptedDevice device;
    platform::ScriptedDialogs dialogs;
    MediaSettings settings;
    MediaController media{device, dialogs, settings,
                          [this](const QString& p) { return device.files.count(p) || p == "broken.mp4"; }};
    Rig() {
        device.files["backsound.mp3"] = {60000, {}};
        device.files["seite1.mp3"] = {8000, {}};
        device.files["film.wmv"] = {20000, {1600, 900}};
        device.files["klein.mp4"] = {20000, {320, 240}};
        device.files["leer.mp3"] = {0, {}};
        media.setScreen(1920, 1080);
        media.setShowHasBackSound(true);
    }
};

} // namespace

TEST(MediaRules, RoutesOfMediaPages) {
    struct Case {
        const char* name;
        bool external;
        MediaRoute route;
    } cases[] = {
        {"lied.mp3", false, MediaRoute::Internal},
        {"film.WMV", false, MediaRoute::Internal},
        {"clip.mp4", false, MediaRoute::Internal},
        {"clip.webm", false, MediaRoute::Internal},
        {"ton.wav", false, MediaRoute::Internal},
        {"ton.m4a", false, MediaRoute::Internal},
        {"clip.mp4", true, MediaRoute::AssociatedProgram},
        {"text.pdf", false, MediaRoute::AssociatedProgram},
        {"film.avi", false, MediaRoute::AssociatedProgram},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeMediaPage(c.name, c.external), c.route) << c.name;
}

TEST(MediaRules, VideoPanelSizeAndPlace) {
    struct Case {
        QSize video;
        int screenW, screenH, sizeBefore, sizeAfter;
        QRect rect;
        const char* why;
    } cases[] = {
        {{1600, 900}, 1920, 1080, 1, 2, {500, 281, 920, 518}, "wider than 4/5 of the screen: 920 wide"},
        {{640, 480}, 1920, 1080, 1, 1, {640, 300, 640, 480}, "own size, centred"},
        {{640, 480}, 1024, 768, 2, 2, {52, 39, 920, 690}, "size 2: 920 x round(480 x 920 / 640)"},
        {{1000, 2000}, 1024, 768, 1, 2, {52, 0, 920, 1840}, "higher than the screen: at 0"},
    };
    for (const Case& c : cases) {
        int size = c.sizeBefore;
        EXPECT_EQ(videoPanelRect(c.video, c.screenW, c.screenH, size), c.rect) << c.why;
        EXPECT_EQ(size, c.sizeAfter) << c.why;
    }
}

TEST(MediaRules, PlayingAndStoppingAMediaPage) {
    Rig r;
    r.settings.videoSize = 1;
    r.settings.videoFrame = true;
    ASSERT_TRUE(r.media.playFile("film.wmv", PlayKind::MediaPage));
    EXPECT_TRUE(r.media.playing());
    EXPECT_TRUE(r.media.playedInternally());
    EXPECT_FALSE(r.media.pageHasSound()) << "a video is no sound page";
    EXPECT_EQ(r.media.mediaLength(), 20000);
    EXPECT_EQ(r.media.mediaStep(), 2000);
    EXPECT_EQ(r.settings.videoSize, 2) << "1600 > 4/5 x 1920";
    EXPECT_EQ(r.media.view().videoRect.width(), 920);
    EXPECT_TRUE(r.media.view().videoVisible);
    EXPECT_TRUE(r.media.view().videoFramed);
    EXPECT_TRUE(r.media.view().barEnabled);
    EXPECT_TRUE(r.media.view().timer2On);
    EXPECT_FALSE(r.media.view().panelVisible) << "the panel only when F7 asked for it";

    r.media.leavePage();
    EXPECT_EQ(r.device.mode(), DeviceMode::Closed);
    EXPECT_FALSE(r.media.view().videoVisible);
    EXPECT_EQ(r.media.view().positionText, "0:0");
    EXPECT_EQ(r.media.mediaLength(), 0);

    // A sound page is waited for like a page sound.
    ASSERT_TRUE(r.media.playFile("seite1.mp3", PlayKind::MediaPage));
    EXPECT_TRUE(r.media.pageHasSound());
    EXPECT_FALSE(r.media.view().videoVisible);
}

TEST(MediaRules, FilesThatDoNotPlay) {
    Rig r;
    EXPECT_FALSE(r.media.playFile("fehlt.mp3", PlayKind::PageSound)) << "a missing file: nothing happens";
    EXPECT_TRUE(r.device.calls.isEmpty());
    EXPECT_FALSE(r.media.playFile("leer.mp3", PlayKind::PageSound)) << "zero length";
    EXPECT_EQ(r.device.mode(), DeviceMode::Closed);
    EXPECT_TRUE(r.dialogs.messages().isEmpty());
    EXPECT_FALSE(r.media.playFile("broken.mp4", PlayKind::MediaPage));
    EXPECT_EQ(r.dialogs.messages(), QStringList{"\"broken.mp4\" kann nicht abgespielt werden !"});
    EXPECT_EQ(r.device.mode(), DeviceMode::Closed);
}

TEST(MediaRules, WithoutAnAudioOutputSoundsAreNotOpened) {
    // Opening a sound on such a system holds the window; the show goes on silently.
    Rig r;
    r.device.soundOutput = false;
    EXPECT_FALSE(r.media.playFile("backsound.mp3", PlayKind::BackgroundSound));
    EXPECT_FALSE(r.media.playFile("seite1.mp3", PlayKind::PageSound));
    r.media.restartBackgroundSound(true);
    EXPECT_TRUE(r.device.calls.isEmpty()) << r.device.calls.join(", ").toStdString();
    EXPECT_FALSE(r.media.playing()) << "the slideshow has no sound to wait for";
    EXPECT_FALSE(r.media.pageHasSound());
    EXPECT_FALSE(r.media.view().timer2On);
    EXPECT_TRUE(r.dialogs.messages().isEmpty());

    // A sound as a page of its own says why nothing plays; a film still plays, silently.
    EXPECT_FALSE(r.media.playFile("seite1.mp3", PlayKind::MediaPage));
    EXPECT_EQ(r.dialogs.messages(), QStringList{"\"seite1.mp3\" kann nicht abgespielt werden !"});
    EXPECT_TRUE(r.device.calls.isEmpty());
    ASSERT_TRUE(r.media.playFile("klein.mp4", PlayKind::MediaPage));
    EXPECT_TRUE(r.media.playing());
    EXPECT_TRUE(r.media.view().videoVisible);
}

TEST(MediaRules, BackgroundSoundRestartsAndF5) {
    Rig r;
    r.media.restartBackgroundSound(false);
    EXPECT_EQ(r.device.opened, "backsound.mp3");
    r.device.calls.clear();
    r.media.restartBackgroundSound(false);
    EXPECT_TRUE(r.device.calls.isEmpty()) << "a playing background sound goes on";

    ASSERT_TRUE(r.media.playFile("seite1.mp3", PlayKind::PageSound));
    EXPECT_TRUE(r.media.pageHasSound());
    r.media.restartBackgroundSound(true);
    EXPECT_EQ(r.device.opened, "backsound.mp3") << "the page's own sound gives way at the next page";

    r.device.endOfMedia();
    r.media.restartBackgroundSound(false);
    EXPECT_TRUE(r.media.playing()) << "an idle player starts it again: a loop at page changes";

    // F5 off (the key table's switch, handed over in the settings) stops it.
    r.settings.backSoundWanted = false;
    r.media.stopPlayback();
    for (int page = 0; page < 3; ++page) {
        r.media.leavePage();
        r.media.restartBackgroundSound(page == 1);
        EXPECT_EQ(r.device.mode(), DeviceMode::Closed) << "F5 off survives page " << page;
    }
    r.settings.backSoundWanted = true;
    r.media.restartBackgroundSound(false);
    EXPECT_TRUE(r.media.playing()) << "F5 on: the next page starts it again";
}

TEST(MediaRules, PanelButtonsAndBar) {
    Rig r;
    r.settings.mediaPanelOn = true;
    ASSERT_TRUE(r.media.playFile("klein.mp4", PlayKind::MediaPage));
    ASSERT_TRUE(r.media.view().panelVisible);
    r.device.position = 5000;
    r.media.timer2Timer();
    EXPECT_EQ(r.media.view().bar, 25);
    EXPECT_EQ(r.media.view().positionText, "5000:20000");

    struct Case {
        MediaButton button;
        qint64 position;
    } cases[] = {{MediaButton::Step, 7000},  {MediaButton::Step, 9000},  {MediaButton::Back, 7000},
                 {MediaButton::Next, 19999}, {MediaButton::Step, 20000}, {MediaButton::Previous, 0},
                 {MediaButton::Back, 0}};
    for (const Case& c : cases) {
        r.media.mediaButton(c.button);
        EXPECT_EQ(r.device.position, c.position) << int(c.button);
        EXPECT_NE(r.device.mode(), DeviceMode::Playing) << "the device is stopped first";
    }
    r.media.mediaButton(MediaButton::Play);
    EXPECT_TRUE(r.media.playing());

    r.media.scrollBarScroll(50);
    EXPECT_EQ(r.device.position, 10000) << "the bar at 50 is half the length";
    EXPECT_EQ(r.device.mode(), DeviceMode::Paused);
    EXPECT_FALSE(r.media.view().timer2On);
    EXPECT_EQ(r.media.view().positionText, "10000:20000");
}

TEST(MediaRules, MediaPanelOnlyWhileSomethingIsOpen) {
    Rig r;
    r.media.setMediaPanel(true);
    EXPECT_TRUE(r.settings.mediaPanelOn);
    EXPECT_FALSE(r.media.view().panelVisible) << "nothing open: the panel waits";
    ASSERT_TRUE(r.media.playFile("seite1.mp3", PlayKind::PageSound));
    r.media.setMediaPanel(true);
    EXPECT_TRUE(r.media.view().panelVisible);
    r.media.setMediaPanel(false);
    EXPECT_FALSE(r.settings.mediaPanelOn);
    EXPECT_FALSE(r.media.view().panelVisible);
}

// Many MP3 files tell their length only once they play: such a sound plays,
// and its length, step and position come as soon as the device knows them.
TEST(MediaRules, ASoundWhoseLengthFollowsStillPlays) {
    Rig r;
    r.device.files["seite2.mp3"] = {6000, {}, true};
    ASSERT_TRUE(r.media.playFile("seite2.mp3", PlayKind::PageSound));
    EXPECT_TRUE(r.media.playing());
    r.device.position = 3000;
    r.media.timer2Timer();
    EXPECT_EQ(r.media.mediaLength(), 6000);
    EXPECT_EQ(r.media.mediaStep(), 600);
    EXPECT_EQ(r.media.view().bar, 50);
    EXPECT_EQ(r.media.view().positionText, "3000:6000");
    r.media.mediaButton(MediaButton::Next);
    EXPECT_EQ(r.device.position, 5999) << "Next goes to the known end";
}
