// The recorder on a real sound server: records a few seconds from the default
// input, saves them, plays them back. Skipped unless LUMASHOW_LIVE_AUDIO is
// set (live_recording.sh starts a private PulseAudio with a sine source).
// LUMASHOW_LIVE_KEEP names a file that receives a copy of the recording.

#include "recorder/qtaudioport.h"
#include "recorder/tform30.h"
#include "system/scripteddialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Drives the recorder window with real mouse clicks, real waiting and a real sound port, then
// reads the saved WAV file to see how long the recording is and whether a signal arrived.
// LiveRecorder sets up application, port and window, and a test must ask ready() before it touches
// the form. le32 puts four little-endian bytes together from the highest down, so 34 56 00 00 in
// hex gives 0x5634; it reads the header fields. Times are compared with tolerances because the
// sound server and the event loop add delays.
std::uint32_t le32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// The recorder window on the real sound port, shown.
struct LiveRecorder {
    // QApplication keeps using argc and argv for as long as it lives, so they are members declared
    // before it. The name has 18 characters and its closing zero.
    int argc = 1;
    char name[19] = "recorder_live_test";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    platform::ScriptedDialogs dialogs;
    recorder::QtAudioPort audio;
    // Declared last and so destroyed first: the window has to go before the port, the dialogs and
    // the application.
    std::unique_ptr<recorder::TForm30> form;
    LiveRecorder() {
        const QString folder = recorder::recorderDataFolder();
        // Without a folder the form stays null, and ready() reports it instead of a test crashing
        // on it.
        if (folder.isEmpty()) return;
        form =
            std::make_unique<recorder::TForm30>(dialogs, platform::ScreenInfo::of(1024, 768), audio, folder);
        form->show();
    }
    bool ready() const { return form && QTest::qWaitForWindowExposed(form.get()); }
};

TEST(LiveRecording, RecordsAndPlaysBackThroughTheSoundServer) {
    // Asked before LiveRecorder exists, so a skipped run opens neither window nor sound port.
    if (qEnvironmentVariableIsEmpty("LUMASHOW_LIVE_AUDIO")) GTEST_SKIP() << "no sound server given";
    LiveRecorder live;
    ASSERT_TRUE(live.ready());
    recorder::TForm30& form = *live.form;
    platform::ScriptedDialogs& dialogs = live.dialogs;

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_TRUE(form.recorder().recording()) << dialogs.messages().join(" | ").toStdString();
    // Leaves room for the ticks at 1, 2 and 3 seconds and stays 0.7 seconds short of the fourth.
    QTest::qWait(3300);
    EXPECT_EQ(form.Panel2->text(), "3");
    // One click ends the recording, saves it and starts the playback, so the counter is back at 0
    // while the sound plays.
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(form.Panel2->text(), "0");
    ASSERT_TRUE(form.recorder().playing()) << dialogs.messages().join(" | ").toStdString();

    const QString file = form.recorder().recordingFile();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The header takes 44 bytes, so more than that means there is sound data.
    ASSERT_GT(b.size(), 44);
    EXPECT_EQ(le32(b, 24), 22050u);
    // Offset 40 holds the size of the data in bytes. With 8-bit mono sound that is also the number
    // of samples: 3.3 seconds are about 72765.
    const std::uint32_t samples = le32(b, 40);
    EXPECT_NEAR(samples / 22050.0, 3.3, 0.5) << "seconds recorded";
    const auto* data = reinterpret_cast<const std::uint8_t*>(b.constData()) + 44;
    // The range ends at the bytes really read, even if the header claims more.
    const auto [lo, hi] = std::minmax_element(data, data + std::min<qsizetype>(samples, b.size() - 44));
    // Silence in 8-bit sound stays close to 128, so a wide span needs a real signal.
    EXPECT_GT(*hi - *lo, 50) << "the sine came through";
    const QString keep = qEnvironmentVariable("LUMASHOW_LIVE_KEEP");
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite an existing file. The copy is made here because Quit
        // deletes the recording below.
        QFile::remove(keep);
        QFile::copy(file, keep);
    }

    // The playback ends by itself after about the recorded time.
    QElapsedTimer played;
    played.start();
    // qWait keeps the event loop running, through which the end of the playback is reported. The
    // limit turns a playback that never ends into a failure instead of a hang.
    while (form.recorder().playing() && played.elapsed() < 8000)
        QTest::qWait(50);
    EXPECT_FALSE(form.recorder().playing());
    EXPECT_NEAR(played.elapsed() / 1000.0, samples / 22050.0, 0.8) << "seconds played";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" | ").toStdString();

    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(LiveRecording, RecDuringThePlaybackStartsARecordingThatReplacesTheFirst) {
    if (qEnvironmentVariableIsEmpty("LUMASHOW_LIVE_AUDIO")) GTEST_SKIP() << "no sound server given";
    LiveRecorder live;
    ASSERT_TRUE(live.ready());
    recorder::TForm30& form = *live.form;
    platform::ScriptedDialogs& dialogs = live.dialogs;
    const QString file = form.recorder().recordingFile();
    // Opens the file anew on each call, since it is replaced in between. A missing or too short
    // file gives -1, which fails both comparisons.
    auto seconds = [&] {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return -1.0;
        const QByteArray b = f.read(44);
        return b.size() == 44 ? le32(b, 40) / 22050.0 : -1.0;
    };

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::qWait(3000);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    ASSERT_TRUE(form.recorder().playing());
    EXPECT_NEAR(seconds(), 3.0, 0.5);
    // Well inside the 3 seconds of playback, so the next click on Rec meets a playing sound.
    QTest::qWait(500);

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(form.recorder().recording());
    EXPECT_FALSE(form.recorder().playing());
    QTest::qWait(1000);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    ASSERT_TRUE(form.recorder().playing());
    // Accepts 0.6 to 1.4 seconds, which the first recording of about 3 cannot meet.
    EXPECT_NEAR(seconds(), 1.0, 0.4) << "the second recording replaced the first";

    QElapsedTimer played;
    played.start();
    while (form.recorder().playing() && played.elapsed() < 6000)
        QTest::qWait(50);
    EXPECT_FALSE(form.recorder().playing());
    // Playing the old sound of about 3 seconds would take longer than this.
    EXPECT_LT(played.elapsed(), 2000) << "the new, short recording was played";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" | ").toStdString();
    QTest::mouseClick(form.Button3, Qt::LeftButton);
}

} // namespace
