// The recorder's state machine against a scripted audio port.

#include "recorder/voicerecorder.h"
#include "scriptedaudioport.h"
#include "system/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace recorder;

namespace {

// Exercises the recorder's logic with no window at all: clicks and ticks are plain calls on
// VoiceRecorder. It drives the scripted port, the view and the dialogs, and the port reports a
// finished playback or a lost input back to it. FakeView only remembers the last counter, timer
// state and focus, so the tests can compare them after each step. A session begins with activate()
// and ends with close(), and both of them remove the recording.
class FakeView : public RecorderView {
public:
    QString shown = QStringLiteral("0");
    bool timer = false;
    QString focus;
    void showCounter(int seconds) override { shown = QString::number(seconds); }
    void setTimerRunning(bool running) override { timer = running; }
    void focusRec() override { focus = QStringLiteral("Rec"); }
    void focusPlayStop() override { focus = QStringLiteral("Play/Stop"); }
};

class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Opens the recorder as the window would. The log and the counter are reset afterwards, so
        // that a test sees only what it causes itself.
        rec.activate();
        audio.calls.clear();
        volumeEnded = 0;
    }
    QString soundFile() const { return dir.path() + QStringLiteral("/sound.wav"); }
    // The ASSERT leaves only this helper, not the calling test, though the failure is still
    // reported.
    void writeOldRecording() { ASSERT_TRUE(writeWavFile(soundFile(), {1, 2, 3})); }

    QTemporaryDir dir;
    ScriptedAudioPort audio;
    FakeView view;
    platform::ScriptedDialogs dialogs;
    int volumeEnded = 0;
    // Declared last because its initializer uses the members above and its callback changes
    // volumeEnded; it is also destroyed before them.
    VoiceRecorder rec{audio, view, dialogs, dir.path(), [this] { ++volumeEnded; }};
};

TEST_F(Recorder, RecCountsSecondsThenPlayStopSavesAndPlaysThenStops) {
    rec.recClick();
    EXPECT_TRUE(rec.recording());
    EXPECT_TRUE(view.timer);
    EXPECT_EQ(view.focus, "Play/Stop");
    for (int i = 0; i < 5; ++i)
        rec.tick();
    EXPECT_EQ(view.shown, "5");

    rec.playStopClick();
    EXPECT_FALSE(view.timer);
    EXPECT_EQ(view.shown, "0");
    EXPECT_TRUE(QFile::exists(soundFile()));
    EXPECT_TRUE(rec.playing());

    // The same button now stops the sound, because a playback is running.
    rec.playStopClick();
    EXPECT_FALSE(rec.playing());
    EXPECT_TRUE(QFile::exists(soundFile())) << "stopping a playback keeps the recording";
    // Rec gives "stop" and "start", the first Play/Stop "stop", "save" and "play", and the second
    // only "stop".
    EXPECT_EQ(audio.calls, QStringList({"stop", "start", "stop", "save", "play", "stop"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Recorder, ButtonsInTheWrongOrderSayWhatToPressFirst) {
    rec.playStopClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Zuerst REC drücken !"});
    EXPECT_EQ(view.focus, "Rec");
    EXPECT_FALSE(rec.playing());

    dialogs.clear();
    rec.recClick();
    rec.tick();
    // A second Rec during a recording is refused: the counter keeps its 1 and the port sees no
    // further "start".
    rec.recClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Zuerst PLAY drücken !"});
    EXPECT_EQ(view.focus, "Play/Stop");
    EXPECT_TRUE(rec.recording()) << "the recording goes on";
    EXPECT_EQ(view.shown, "1");
    EXPECT_EQ(audio.calls.count("start"), 1);
}

TEST_F(Recorder, QuitWhileRecordingDropsTheCaptureAndLeavesNoFile) {
    rec.recClick();
    rec.tick();
    rec.close();
    EXPECT_FALSE(view.timer);
    EXPECT_FALSE(rec.recording());
    EXPECT_TRUE(audio.calls.contains("discard"));
    EXPECT_FALSE(QFile::exists(soundFile()));
    // Closing runs the callback once; the call made in SetUp was reset.
    EXPECT_EQ(volumeEnded, 1);

    // Opened again, nothing of the dropped capture can be played.
    rec.activate();
    rec.playStopClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Zuerst REC drücken !"});
}

TEST_F(Recorder, OpeningAndClosingDeleteTheRecording) {
    writeOldRecording();
    rec.tick(); // a stray tick while idle counts nothing
    // Opening alone must remove a file left from earlier and run the callback.
    rec.activate();
    EXPECT_FALSE(QFile::exists(soundFile()));
    EXPECT_EQ(volumeEnded, 1);
    EXPECT_EQ(view.shown, "0");

    rec.recClick();
    rec.playStopClick();
    ASSERT_TRUE(QFile::exists(soundFile()));
    rec.close();
    EXPECT_FALSE(QFile::exists(soundFile()));
    EXPECT_FALSE(rec.playing());
    // The sound was still playing at close(), so stopping it has to be the last call to the port.
    EXPECT_TRUE(audio.calls.endsWith("stop"));
}

TEST_F(Recorder, EndOfThePlaybackLetsPlayStopPlayItAgain) {
    rec.recClick();
    rec.playStopClick();
    // Reports a normal end through the listener, as if the sound had run out.
    audio.endPlayback(false);
    EXPECT_FALSE(rec.playing());
    audio.calls.clear();
    rec.playStopClick();
    EXPECT_TRUE(rec.playing());
    // "save" is asked for again, but the port is not capturing, so it writes nothing and the
    // earlier file is played.
    EXPECT_EQ(audio.calls, QStringList({"stop", "save", "play"}));

    audio.endPlayback(true);
    EXPECT_EQ(dialogs.messages(), QStringList{kCannotPlay});
}

TEST_F(Recorder, WithoutASoundInputRecSaysSoAndTheWindowStaysUsable) {
    struct Case {
        StartResult result;
        QString folder;
        QString message;
    };
    // The first two cases fail at the port. In the third the port would start, but with no folder
    // there is nowhere to keep the sound, so Rec must refuse all the same.
    const Case cases[] = {
        {StartResult::NoInput, dir.path(), kNoInput},
        {StartResult::Refused, dir.path(), kInputRefused},
        {StartResult::Started, QString(), kNoDataFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Each case has its own port, view and dialogs, so messages and focus do not carry over.
        ScriptedAudioPort port;
        port.startResult = c.result;
        FakeView v;
        platform::ScriptedDialogs d;
        // The callback is empty here, and activate() has to manage without it.
        VoiceRecorder r(port, v, d, c.folder, {});
        r.activate();
        r.recClick();
        EXPECT_FALSE(v.timer);
        EXPECT_FALSE(r.recording());
        EXPECT_EQ(v.focus, "Rec");
        r.tick();
        EXPECT_EQ(v.shown, "0");
        r.playStopClick();
        // Rec gives its own reason first. Play/Stop then finds no recording and asks for one, so a
        // failed Rec leaves nothing to play.
        EXPECT_EQ(d.messages(), QStringList({c.message, "Zuerst REC drücken !"}));
    }
}

TEST_F(Recorder, LosingTheInputWhileRecordingStopsTheCounter) {
    rec.recClick();
    rec.tick();
    // The port stops capturing before it tells the recorder, so nothing remains to be saved.
    audio.loseInput();
    EXPECT_FALSE(view.timer);
    EXPECT_EQ(view.shown, "0");
    EXPECT_EQ(dialogs.messages(), QStringList{kInputLost});
    rec.recClick();
    EXPECT_TRUE(rec.recording()) << "a new recording can start";
}

TEST_F(Recorder, AnEmptyCaptureIsNoRecording) {
    // With no samples the scripted port writes no file on "save", although the recording itself
    // started.
    audio.capture.clear();
    rec.recClick();
    rec.playStopClick();
    EXPECT_FALSE(QFile::exists(soundFile()));
    EXPECT_FALSE(rec.playing());
    EXPECT_EQ(dialogs.messages(), QStringList{"Zuerst REC drücken !"});

    // Nor does the recording before it come back in its place.
    audio.capture = {128, 200, 56};
    // A good recording comes first, so that sound.wav exists when the next, empty one is made. The
    // old file has to vanish, or Play/Stop would play the wrong sound.
    rec.recClick();
    rec.playStopClick();
    audio.endPlayback(false);
    audio.capture.clear();
    rec.recClick();
    rec.playStopClick();
    EXPECT_FALSE(QFile::exists(soundFile()));
    EXPECT_FALSE(rec.playing());
    // One message for each of the two empty captures; the good recording between them adds none.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

} // namespace
