// The recorder window offscreen, its buttons clicked, its timer driven.

#include "recorder/tform30.h"
#include "scriptedaudioport.h"
#include "system/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the recorder window with one QApplication for the whole program, while a scripted port and
// scripted dialogs stand in for sound hardware and message boxes. The tests click buttons or press
// keys, then look at the window, the recorder's state, the port's log and sound.wav in a temporary
// folder. Seconds are not waited for: tickSeconds fires the timer's signal by hand. Each form is
// built on the fixture's port and dialogs, which must outlive it.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Static because QApplication goes on using argc and argv after SetUp has returned.
        static int argc = 1;
        static char name[] = "recorder_window_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    // Destroys the application after the last test but before main ends, not among the static
    // objects.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// Registered while static objects are set up, hence before the tests start. GoogleTest owns the
// environment and deletes it.
testing::Environment* const qtEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

class RecorderWindow : public ::testing::Test {
protected:
    QString soundFile() const { return dir.path() + QStringLiteral("/sound.wav"); }
    // The signal is called by name, so it reaches the window even while the timer is stopped. The
    // timer's own interval plays no part.
    void tickSeconds(recorder::TForm30& form, int n) {
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(form.Timer1, "timeout");
    }
    QTemporaryDir dir;
    ScriptedAudioPort audio;
    platform::ScriptedDialogs dialogs;
};

TEST_F(RecorderWindow, ControlsAndSizeFollowTheScreen) {
    struct Case {
        platform::ScreenInfo screen;
        double factor;
    };
    // The factor is the smaller of width / 1024 and height / 768, times 96 / dpi. For 1920 x 1080
    // that is 1080 / 768 = 1.40625, not 1.875; for 1280 x 1024 at 120 dpi it is 1.25 * 0.8 = 1.
    const Case cases[] = {
        {platform::ScreenInfo::of(1024, 768), 1.0},
        {platform::ScreenInfo::of(2048, 1536), 2.0},
        {platform::ScreenInfo::of(1920, 1080), 1080 / 768.0}, // wide: by height
        {platform::ScreenInfo::of(1280, 1024, 120), 1.25 * 96 / 120},
    };
    for (const Case& c : cases) {
        recorder::TForm30 form(dialogs, c.screen, audio, dir.path());
        EXPECT_DOUBLE_EQ(form.scaleFactor(), c.factor);
        const QRect quit = form.Button3->geometry();
        // QRect::right() and bottom() name the last pixel inside, so 1 is added to reach the edge.
        // The margin of 10 is the same at every factor.
        EXPECT_EQ(form.size(), QSize(quit.right() + 1 + 10, quit.bottom() + 1 + 10));
        // Allows for rounding to whole pixels: 75 * 1.40625 = 105.47 cannot be met exactly.
        EXPECT_NEAR(quit.width(), 75 * c.factor, 0.5);
    }
    recorder::TForm30 form(dialogs, platform::ScreenInfo::of(1024, 768), audio, dir.path());
    EXPECT_EQ(form.windowTitle(), "OrvSound");
    EXPECT_EQ(form.Button1->text(), "Rec");
    EXPECT_EQ(form.Button2->text(), "Play/Stop");
    EXPECT_EQ(form.Button3->text(), "Quit");
    EXPECT_EQ(form.Panel2->text(), "0");
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(form.Panel2->palette().color(QPalette::Window), QColor(166, 202, 240));
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 1000);
}

TEST_F(RecorderWindow, RecordPlayAndQuit) {
    recorder::TForm30 form(dialogs, platform::ScreenInfo::of(1024, 768), audio, dir.path());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // Nothing has been recorded yet, so the click may only bring the message.
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"Zuerst REC drücken !"});

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(form.Timer1->isActive());
    tickSeconds(form, 3);
    // Exactly 3, as the steps since Rec take far less than the second after which the timer itself
    // would fire.
    EXPECT_EQ(form.Panel2->text(), "3");
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Panel2->text(), "0");
    EXPECT_TRUE(QFile::exists(soundFile()));
    EXPECT_TRUE(audio.calls.endsWith("play"));

    // Quit is pressed during the playback and must still close the window and delete the file.
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(QFile::exists(soundFile()));
}

TEST_F(RecorderWindow, EnterAndSpaceClickTheFocusedButton) {
    // Rec hands the focus to Play/Stop, so the same key ends the recording.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        recorder::TForm30 form(dialogs, platform::ScreenInfo::of(1024, 768), audio, dir.path());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Key presses need an active window; without one focusWidget() may be null.
        form.activateWindow();
        form.Button1->setFocus();
        // Sent to whatever holds the focus, so the test also covers setFocus having worked.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(form.recorder().recording());
        ASSERT_EQ(QApplication::focusWidget(), form.Button2);
        QTest::keyClick(form.Button2, key);
        EXPECT_FALSE(form.recorder().recording());
        EXPECT_TRUE(form.recorder().playing());
        EXPECT_TRUE(QFile::exists(soundFile()));
        // The port and folder are shared by all three keys. Closing deletes the file, so the next
        // round cannot pass on an old one.
        form.close();
    }
}

TEST_F(RecorderWindow, TheCloseBoxAndEscDeleteTheRecording) {
    // One form serves both rounds, so the second also shows that a closed window can be shown and
    // used again.
    recorder::TForm30 form(dialogs, platform::ScreenInfo::of(1024, 768), audio, dir.path());
    for (bool byEsc : {false, true}) {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Calls the recorder directly, as the buttons are not the subject here, only the ways of
        // closing.
        form.recorder().recClick();
        form.recorder().playStopClick();
        ASSERT_TRUE(QFile::exists(soundFile()));
        if (byEsc)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(QFile::exists(soundFile())) << (byEsc ? "Esc" : "close box");
    }
}

TEST_F(RecorderWindow, OpenRecorderIsModalAndEachOpeningStartsAfresh) {
    recorder::TForm30 form(dialogs, platform::ScreenInfo::of(1024, 768), audio, dir.path());
    ASSERT_TRUE(recorder::writeWavFile(soundFile(), {1, 2, 3})); // left by someone else
    bool sawFresh = false;
    // openRecorder does not return while the window is open, so the checks are queued and run
    // inside its event loop.
    QTimer::singleShot(0, &form, [&] {
        // The file left above must already be gone at this point. The flag also stays false if
        // this function never runs.
        sawFresh = form.isModal() && form.isVisible() && !QFile::exists(soundFile());
        form.Button1->click();
        tickSeconds(form, 2);
        // Ends the modal loop; without it openRecorder would not come back.
        form.Button3->click();
    });
    form.openRecorder();
    EXPECT_TRUE(sawFresh);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(audio.calls.contains("discard")) << "Quit while recording drops the capture";
    EXPECT_FALSE(QFile::exists(soundFile()));
}

} // namespace
