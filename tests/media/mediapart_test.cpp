// The media part on real widgets, offscreen, with a scripted player: the
// show's state reaches the rules and their view reaches the panels.

#include "runner/media/mediapart.h"

#include "system/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace runner;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "mediapart_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

struct ScriptedDevice : media::MediaDevice {
    QString opened;
    media::DeviceMode current = media::DeviceMode::Closed;
    qint64 position = 0;
    QSize video;
    bool open(const QString& path) override {
        opened = path;
        current = media::DeviceMode::Stopped;
        video = path.endsWith(QStringLiteral(".mp4")) ? QSize(320, 240) : QSize();
        return true;
    }
    void play() override { current = media::DeviceMode::Playing; }
    void pause() override { current = media::DeviceMode::Paused; }
    void stop() override { current = media::DeviceMode::Stopped; }
    void close() override { current = media::DeviceMode::Closed, opened.clear(); }
    void seek(qint64 to) override { position = to; }
    qint64 lengthMs() const override { return opened.isEmpty() ? 0 : 8000; }
    qint64 positionMs() const override { return position; }
    media::DeviceMode mode() const override { return current; }
    QSize videoSize() const override { return video; }
};

struct AppFirst {
    AppFirst() { app(); }
};

struct Rig : AppFirst {
    Rig() {
        for (const char* name : {"backsound.mp3", "seite.mp3", "film.mp4"}) {
            QFile f(dir.path() + QLatin1Char('/') + QLatin1String(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        files.setFolder(dir.path());
        window.resize(1024, 768);
        for (QFrame** panel : {&panel3, &panel4, &panel7}) {
            *panel = new QFrame(&window);
            (*panel)->hide();
        }
        image5 = new QLabel(panel7);
        timer2 = new QTimer(&window);
        panel7->setGeometry(pictureGeometry);
        part = std::make_unique<MediaPart>(state, files, dialogs, platform::ScreenInfo::of(1024, 768),
                                           MediaWidgets{panel3, panel4, panel7, image5, timer2, nullptr,
                                                        nullptr, &pictureGeometry, &external},
                                           device, [this] { return picture; });
        window.show();
    }
    QString path(const char* name) const { return files.path(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ShowFiles files;
    ShowState state;
    platform::ScriptedDialogs dialogs{{}};
    ScriptedDevice device;
    QWidget window;
    QFrame *panel3 = nullptr, *panel4 = nullptr, *panel7 = nullptr;
    QLabel* image5 = nullptr;
    QTimer* timer2 = nullptr;
    QRect pictureGeometry{617, 10, 379, 379};
    QString external;
    QImage picture;
    std::unique_ptr<MediaPart> part;
};

} // namespace

TEST(MediaPart, BackgroundSoundFollowsTheF5SwitchOfTheShow) {
    Rig rig;
    rig.state.show.backSoundPresent = true;
    rig.part->startBackgroundSound();
    EXPECT_TRUE(rig.part->playerPlaying());
    EXPECT_EQ(rig.device.opened, rig.path("backsound.mp3"));
    rig.part->stopBackgroundSound();
    rig.state.run.backSoundEnabled = false; // F5 off: page changes do not start it
    rig.part->startBackgroundSound();
    EXPECT_FALSE(rig.part->playerPlaying());

    // "sc" chose another sound; the next show starts with its own again.
    rig.state.run.backSoundEnabled = true;
    rig.part->changeBackgroundSound(QStringLiteral("seite.mp3"));
    EXPECT_EQ(rig.device.opened, rig.path("seite.mp3"));
    rig.part->resetBackgroundSound();
    rig.part->stopBackgroundSound();
    rig.part->startBackgroundSound();
    EXPECT_EQ(rig.device.opened, rig.path("backsound.mp3"));
}

TEST(MediaPart, PageSoundWithPanelPositionAndBar) {
    Rig rig;
    rig.part->playPageSound(rig.path("seite.mp3"));
    EXPECT_TRUE(rig.part->playerPlaying());
    EXPECT_FALSE(rig.panel3->isVisible());
    EXPECT_TRUE(rig.timer2->isActive());

    rig.state.page.mediaPanelOn = true; // F7 after the logic's guards
    rig.part->toggleMediaPanel();
    EXPECT_TRUE(rig.panel3->isVisible());
    rig.device.position = 4000;
    rig.part->timer2Timer();
    EXPECT_EQ(rig.part->positionLabel()->text(), QStringLiteral("4000:8000"));
    EXPECT_EQ(rig.part->positionBar()->value(), 50);

    rig.part->stopPlayer();
    EXPECT_FALSE(rig.part->playerPlaying());
    EXPECT_FALSE(rig.panel3->isVisible());
    EXPECT_FALSE(rig.timer2->isActive());
    EXPECT_EQ(rig.part->positionLabel()->text(), QStringLiteral("0:0"));
}

TEST(MediaPart, VideoPageGetsItsPanelAndLosesItWhenLeft) {
    Rig rig;
    rig.part->setVideoSize(1);
    rig.part->setVideoFrame(true);
    rig.part->playInternally(rig.path("film.mp4"));
    EXPECT_TRUE(rig.part->controller().playedInternally());
    // Without a video widget (scripted player) the panel is laid out but stays as it was.
    EXPECT_EQ(rig.part->controller().view().videoRect, QRect(352, 264, 320, 240));
    EXPECT_TRUE(rig.part->positionBar()->isEnabled());
    rig.part->stopPlayer();
    EXPECT_FALSE(rig.part->controller().playedInternally());
    EXPECT_FALSE(rig.part->positionBar()->isEnabled());
}

TEST(MediaPart, MediaPictureFitsIntoTheRememberedPanel) {
    Rig rig;
    rig.picture = QImage(800, 400, QImage::Format_RGB32);
    rig.picture.fill(Qt::red);
    rig.panel7->resize(50, 50); // a QUADRIX page moved and resized it
    rig.part->showMediaPicture();
    EXPECT_TRUE(rig.panel7->isVisible());
    EXPECT_EQ(rig.image5->size(), QSize(379, 190));
    EXPECT_EQ(rig.panel7->size(), QSize(399, 210));
    rig.part->hideMediaPicture();
    EXPECT_FALSE(rig.panel7->isVisible());
}

TEST(MediaPart, NamedPictureKeepsItsOwnSizeUpTo600Pixels) {
    Rig rig;
    struct Case {
        QSize picture, shown;
    };
    // The remembered panel is 379 x 379; a picture up to 600 pixels is not fitted into it.
    for (const Case& c : {Case{{200, 100}, {200, 100}}, Case{{500, 600}, {500, 600}},
                          Case{{800, 400}, {379, 190}}, Case{{300, 601}, {189, 379}}}) {
        QImage named(c.picture, QImage::Format_RGB32);
        named.fill(Qt::blue);
        const QString file = rig.dir.filePath(QStringLiteral("name.png"));
        ASSERT_TRUE(named.save(file));
        ASSERT_TRUE(rig.part->showNamedMediaPicture(file));
        EXPECT_TRUE(rig.panel7->isVisible());
        EXPECT_EQ(rig.image5->size(), c.shown) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(rig.panel7->size(), c.shown + QSize(20, 20));
    }
    EXPECT_FALSE(rig.part->showNamedMediaPicture(rig.dir.filePath(QStringLiteral("fehlt.jpg"))));
}
