/*
 * Runs page script directives on a small picture in memory and checks single pixels, the number of
 * repaints and the state left for the show. A directive goes through the runner, which reads the
 * picture from a recording stage, draws on it and puts it back with a repaint for each frame.
 * Waits poll a scripted keyboard, so a test can press Esc at a chosen poll. Delays are zero unless
 * a test sets them, and an unwatched stage stands for the export, where zooms give their last
 * frame alone.
 */
#include "pagescript_testsupport.h"

#include "runner/pagescript/escwait.h"
#include "runner/pagescript/pagescriptrunner.h"
#include "support/headlessapp.h"
#include "system/jpegdecoder.h"
#include "system/scriptedkeystate.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace runner::pagescript;
using platform::PolledKey;

namespace {

// The members are built in the order they are declared, so the runner stays last: it is made from
// the state, stage, sound, files and keys above it.
class PageScriptTest : public ::testing::Test {
protected:
    // A white picture of 200 x 100 is the ground for the colour checks; tests that follow how
    // pixels move replace it with a pattern. Both times are set to zero so that directives and
    // zooms do not wait.
    void SetUp() override {
        headless::guiApplication();
        state.directiveDelayMs = 0;
        page.zoomTimeMs = 0;
        files.setFolder(folder.path());
        stage.shown = QImage(200, 100, QImage::Format_RGB888);
        stage.shown.fill(Qt::white);
    }
    // The runner expects the fields of a page's line, with the file name before the directive, so
    // a name is put in front.
    void run(const QString& line) {
        runner.runPageDirective(QStringList{QStringLiteral("seite.jpg")} + fieldsOf(line), page);
    }
    static QStringList fieldsOf(const QString& line) {
        QStringList f = line.split(QLatin1Char(','));
        for (QString& s : f)
            s = s.trimmed();
        return f;
    }
    QColor at(int x, int y) const { return stage.shown.pixelColor(x, y); }

    QTemporaryDir folder;
    runner::ShowFiles files;
    PageScriptState state;
    PageContext page;
    RecordingStage stage;
    RecordingSound sound;
    platform::ScriptedKeyState keys;
    PageScriptRunner runner{state, stage, sound, files, keys};
};

const QColor kRed(255, 0, 0), kBlack(0, 0, 0), kWhite(255, 255, 255), kYellow(255, 255, 0);

} // namespace

TEST_F(PageScriptTest, TextInRedOnABlackBox) {
    // Size 24, colour 2, at (100, 50). The box's pen reaches four pixels to the left of x = 100,
    // so 97 is black and 95 is still white.
    run(QStringLiteral("text, 24, 2, 100, 50, Hallo"));
    ASSERT_EQ(stage.repaints, 1);
    EXPECT_EQ(at(97, 50), kBlack) << "the box's pen of width 8 reaches beyond (x, y)";
    EXPECT_EQ(at(95, 50), kWhite);
    int red = 0;
    // How the letters fall depends on the font and its smoothing, so reddish pixels are counted
    // instead of checking fixed ones.
    for (int y = 50; y < 90; ++y)
        for (int x = 100; x < 190; ++x)
            red += at(x, y).red() > 200 && at(x, y).green() < 60;
    EXPECT_GT(red, 50);
    run(QStringLiteral("text, 12, 0, 10, 10, Hallo")); // black text: white box
    EXPECT_EQ(at(7, 10), kWhite);
}

TEST_F(PageScriptTest, LineDotByDotAndNothingWhenStartIsEnd) {
    // Width 1, colour 2, from (0, 10) to (40, 10) in 4 steps without a wait. The dots lie 10
    // pixels apart and the first is drawn one step after the start, so x = 0 stays white.
    run(QStringLiteral("line, 1, 2, 0, 10, 40, 10, 4, 0"));
    EXPECT_EQ(stage.repaints, 4) << "one frame per dot";
    for (int x : {10, 20, 30, 40})
        EXPECT_EQ(at(x, 10), kRed) << x;
    for (int x : {0, 15, 25, 35})
        EXPECT_EQ(at(x, 10), kWhite) << x;
    run(QStringLiteral("line, 5, 1, 60, 0, 60, 90, 3, 0")); // vertical keeps x
    for (int y : {30, 60, 90})
        EXPECT_EQ(at(60, y), kYellow) << y;
    const QImage before = stage.shown;
    // Ten steps are asked for, but with no distance to cover the picture must stay exactly as it
    // was.
    run(QStringLiteral("line, 5, 1, 0, 0, 0, 0, 10, 10"));
    EXPECT_EQ(stage.shown, before);
}

TEST_F(PageScriptTest, LinesOfAbsurdSizesDrawWhatThePictureCanShow) {
    // Two thousand million steps over a 30-pixel line: one frame per pixel.
    run(QStringLiteral("line, 1, 2, 0, 5, 30, 5, 2000000000, 0"));
    // The line covers the pixels 0 to 30, which makes 31 frames; the asked number of steps no
    // longer counts once the dots would lie closer than one pixel.
    EXPECT_EQ(stage.repaints, 31);
    for (int x : {0, 1, 2, 15, 29, 30})
        EXPECT_EQ(at(x, 5), kRed) << x;
    EXPECT_EQ(at(31, 5), kWhite);
    // A pen wider than the picture, from one end of int's range to the other.
    run(QStringLiteral("line, 122222, 1, -2147483647, 0, 2147483647, 90, 4, 0"));
    // The distance between the two ends is 4294967294, more than an int can hold, so the steps
    // need wider arithmetic. The pen covers the picture, hence both corners are checked.
    EXPECT_EQ(at(0, 0), kYellow);
    EXPECT_EQ(at(stage.shown.width() - 1, stage.shown.height() - 1), kYellow);
}

TEST_F(PageScriptTest, RectOutlineAtWidthThreeAndOtherColoursBlack) {
    run(QStringLiteral("rect, 3, 7, 20, 20, 60, 50"));
    // A pen of width 3 is centred on its edge. The left edge at 20 covers 19 to 21; the right edge
    // lies one pixel before the given 60, at 59, and covers 58 to 60.
    for (int x : {19, 20, 21, 58, 59, 60})
        EXPECT_EQ(at(x, 35), kBlack) << x;
    for (int x : {18, 22, 57, 61})
        EXPECT_EQ(at(x, 35), kWhite) << x;
    EXPECT_EQ(at(40, 35), kWhite) << "no fill";
}

TEST_F(PageScriptTest, ImgGreyAndTheEffectThatHasNoPass) {
    stage.shown = patternImage(50, 20);
    const QImage source = stage.shown;
    // Steps of 10 towards a total of 5: 5 / 10 is 0 in whole numbers, so there is no pass and no
    // repaint.
    run(QStringLiteral("img, 1, 10, 5, 0"));
    EXPECT_EQ(stage.repaints, 0);
    run(QStringLiteral("img, 12, 1, 1, 0"));
    const QColor s = source.pixelColor(13, 7);
    // The weights add up to 256, so dividing by 256 keeps the brightness. The pixel (13, 7) is
    // (112, 178, 100), which gives 38302 / 256 = 149.
    const int grey = (77 * s.red() + 151 * s.green() + 28 * s.blue()) / 256;
    EXPECT_EQ(at(13, 7), QColor(grey, grey, grey));
    stage.shown = source;
    run(QStringLiteral("img, 1, 5, 15, 0")); // three passes of +5
    // The one grey pass from before and 15 / 5 = 3 passes now. Blue starts at 100 in the whole
    // pattern, so it ends at 115.
    EXPECT_EQ(stage.repaints, 4);
    EXPECT_EQ(at(13, 7), QColor(std::min(255, s.red() + 15), std::min(255, s.green() + 15), 115));
    const int polls = keys.polls();
    run(QStringLiteral("img, 2, 5, 5, 20")); // one pass, then its wait
    // The wait of 20 ms after the pass shows up as further polls of the keyboard.
    EXPECT_GT(keys.polls(), polls);
}

TEST_F(PageScriptTest, ZoomThereAndBackLeavesThePictureAZoomInStays) {
    stage.shown = patternImage(80, 40);
    const QImage source = stage.shown;
    // A negative percentage zooms in and back out. Four steps make five frames, counting the one
    // at the start, so both ways together give ten.
    run(QStringLiteral("zoom, -200, 4"));
    EXPECT_EQ(stage.repaints, 10);
    EXPECT_EQ(stage.shown.convertToFormat(QImage::Format_RGB888), source);
    run(QStringLiteral("zoom, 200, 4"));
    // The 80 x 40 picture becomes 160 x 80, and its middle window starts at (40, 20), which is
    // source pixel (20, 10). The last pixel (79, 39) shows (119, 59), which is source pixel (59,
    // 29).
    EXPECT_EQ(at(0, 0), source.pixelColor(20, 10)) << "middle window of the doubled picture";
    EXPECT_EQ(at(79, 39), source.pixelColor(59, 29));

    // Unwatched (the export), any number of steps gives the last frame at once.
    const QImage zoomed = stage.shown;
    stage.framesWatched = false;
    stage.shown = source;
    stage.repaints = 0;
    run(QStringLiteral("zoom, 200, 2000000000"));
    // With nobody watching, the frames in between are skipped; working through two thousand
    // million steps would not end in useful time.
    EXPECT_EQ(stage.repaints, 1);
    EXPECT_EQ(stage.shown, zoomed);
    stage.shown = source;
    run(QStringLiteral("zoom, -200, 2000000000"));
    EXPECT_EQ(stage.shown.convertToFormat(QImage::Format_RGB888), source);
}

TEST_F(PageScriptTest, IzoomZoomsInsideItsRectangleAndRepeatsZeroMeansTwice) {
    stage.shown = patternImage(100, 60);
    const QImage source = stage.shown;
    // 200 percent in 2 steps inside (10, 10) to (50, 30). The repeats of 0 become 2, and each run
    // has three frames, hence six repaints.
    run(QStringLiteral("izoom, 200, 2, 10, 10, 50, 30, 0"));
    EXPECT_EQ(stage.repaints, 2 * 3);
    EXPECT_EQ(at(10, 10), source.pixelColor(20, 15)); // 80 x 40 stretched, window from (20, 10)
    EXPECT_EQ(at(9, 10), source.pixelColor(9, 10)) << "outside the rectangle unchanged";
    // The lower right corner does not belong to the rectangle: the zoom covers x from 10 to 49 and
    // y from 10 to 29.
    EXPECT_EQ(at(50, 30), source.pixelColor(50, 30));
    stage.repaints = 0;
    stage.shown = source;
    run(QStringLiteral("izoom, -200, 2, 10, 10, 50, 30, 1"));
    EXPECT_EQ(stage.repaints, 3 + 3);
    EXPECT_EQ(stage.shown.convertToFormat(QImage::Format_RGB888), source)
        << "back to the rectangle as it was";
    run(QStringLiteral("izoom, 200, 2, 50, 30, 10, 10, 1"));
    // The six repaints are those of the zoom before; the reversed rectangle added none.
    EXPECT_EQ(stage.repaints, 6) << "a rectangle the wrong way round zooms nothing";

    // Unwatched (the export), the longest zoom gives its last frame at once.
    stage.shown = source;
    run(QStringLiteral("izoom, 200, 2, 10, 10, 50, 30, 1"));
    const QImage zoomed = stage.shown;
    stage.framesWatched = false;
    stage.repaints = 0;
    // More steps or more repeats must not change the last frame, so both lines are compared with
    // one watched run of 2 steps. One repaint for each line makes the two counted below.
    for (const char* line : {"izoom, 200, 1000, 10, 10, 50, 30, 10", "izoom, 200, 2, 10, 10, 50, 30, 10"}) {
        stage.shown = source;
        run(QString::fromLatin1(line));
        EXPECT_EQ(stage.shown, zoomed) << line;
    }
    EXPECT_EQ(stage.repaints, 2);
    stage.shown = source;
    run(QStringLiteral("izoom, -200, 1000, 10, 10, 50, 30, 10"));
    EXPECT_EQ(stage.shown.convertToFormat(QImage::Format_RGB888), source);
}

TEST_F(PageScriptTest, PipTransparencyFrameAndOnlyFilesOfTheShow) {
    QImage inserted(40, 20, QImage::Format_RGB888);
    inserted.fill(QColor(0, 0, 255));
    // The left half is black and the right half blue, so one picture shows both what is let
    // through and what is drawn.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            inserted.setPixelColor(x, y, kBlack);
    platform::JpegDecoder jpeg;
    // Saved as "Einsatz.JPG" but asked for as "einsatz.jpg": the lookup must ignore case. JPEG
    // changes colours slightly, which is why the inserted pixels are checked against limits.
    ASSERT_TRUE(jpeg.encodeFile(inserted, folder.filePath(QStringLiteral("Einsatz.JPG")), 100));
    // The file was written after setFolder(), so the folder has to be read again.
    files.rescan();

    stage.shown.fill(kRed);
    // Width 40 at (10, 10). The pixel (15, 20) lies 5 pixels into the insert, in its black half;
    // (40, 20) lies 30 pixels in, in the blue half.
    run(QStringLiteral("pip, 40, 0, 0, 10, 10, einsatz.jpg"));
    EXPECT_EQ(at(15, 20), kRed) << "black lets the page through";
    EXPECT_GT(at(40, 20).blue(), 200);
    EXPECT_LT(at(40, 20).red(), 60);

    stage.shown.fill(kRed);
    run(QStringLiteral("pip, 80, -2, 0, 10, 10, einsatz.jpg")); // 80 x 40 with a black frame
    EXPECT_LT(at(15, 20).red() + at(15, 20).green() + at(15, 20).blue(), 60)
        << "no transparency with a frame";
    // The frame of width 2 covers 9 and 10 on the left and ends at 89 on the right, so 8 and 90
    // still show the page.
    EXPECT_EQ(at(9, 30), kBlack);
    EXPECT_EQ(at(89, 30), kBlack);
    EXPECT_EQ(at(90, 30), kRed);
    EXPECT_EQ(at(8, 30), kRed);

    // Asked for far larger than the page: its black corner fills the page, framed in white on the left.
    stage.shown.fill(kRed);
    // Scaled in full, the insert would be 2000000000 x 1000000000 pixels, which no memory holds.
    // What the page can show of it has to be enough.
    run(QStringLiteral("pip, 2000000000, 5, 0, 10, 10, einsatz.jpg"));
    EXPECT_EQ(at(5, 50), kRed);
    EXPECT_EQ(at(9, 50), kWhite);
    EXPECT_LT(at(150, 80).red() + at(150, 80).green() + at(150, 80).blue(), 60);

    QTemporaryDir outside;
    ASSERT_TRUE(jpeg.encodeFile(inserted, outside.filePath(QStringLiteral("fremd.jpg")), 90));
    const int before = stage.repaints;
    // This picture exists and can be decoded, so the path out of the show's folder is the one
    // reason to refuse it. The next line asks for a file that does not exist; neither may cause a
    // repaint.
    run(QStringLiteral("pip, 40, 0, 0, 10, 10, ../") + QFileInfo(outside.path()).fileName() +
        QStringLiteral("/fremd.jpg"));
    run(QStringLiteral("pip, 40, 0, 0, 10, 10, fehlt.jpg"));
    EXPECT_EQ(stage.repaints, before);

    // A PNG with a transparent half: transparency arrives as black and lets the page through.
    QImage withAlpha(40, 20, QImage::Format_ARGB32);
    withAlpha.fill(QColor(0, 0, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            withAlpha.setPixelColor(x, y, Qt::transparent);
    ASSERT_TRUE(withAlpha.save(folder.filePath(QStringLiteral("einsatz.png"))));
    files.rescan();
    stage.shown.fill(kRed);
    run(QStringLiteral("pip, 40, 0, 0, 10, 10, einsatz.png"));
    EXPECT_EQ(at(15, 20), kRed);
    // PNG keeps colours exactly, so blue can be compared for equality here, unlike in the JPEG
    // cases.
    EXPECT_EQ(at(40, 20), QColor(0, 0, 255));
}

TEST_F(PageScriptTest, BlobStaysInsideThePictureAndIsRepeatableWithASeed) {
    stage.shown = patternImage(200, 100);
    const QImage source = stage.shown;
    runner.seed(3);
    run(QStringLiteral("blob, 20"));
    EXPECT_EQ(stage.repaints, 20);
    const QImage first = stage.shown;
    EXPECT_NE(first, source);
    EXPECT_EQ(first.size(), source.size());
    stage.shown = source;
    // The seed is set again before the second run; without that the random sequence would go on
    // and the mosaic would differ.
    runner.seed(3);
    run(QStringLiteral("blob, 20"));
    EXPECT_EQ(stage.shown, first);
    stage.repaints = 0;
    page.fitToScreen = true;
    run(QStringLiteral("blob, 5"));
    // The 5 is not used as the count: with the page fitted to the screen the mosaic has 250
    // frames.
    EXPECT_EQ(stage.repaints, 250);
}

TEST_F(PageScriptTest, ScTimeAndTheFlagsForTheShow) {
    QFile music(folder.filePath(QStringLiteral("Musik.mp3")));
    ASSERT_TRUE(music.open(QIODevice::WriteOnly));
    music.close();
    files.rescan();
    run(QStringLiteral("sc, musik.mp3"));
    run(QStringLiteral("sc, neu.mp3"));
    run(QStringLiteral("sc, ../musik.mp3"));
    // The first call carries the spelling on disk, not that of the script. A file missing from the
    // show is still passed on, marked with 0, while the path leading out of the folder makes no
    // call, so two entries remain.
    EXPECT_EQ(sound.calls, (QStringList{folder.filePath(QStringLiteral("Musik.mp3")) + QStringLiteral("|1"),
                                        folder.filePath(QStringLiteral("neu.mp3")) + QStringLiteral("|0")}));

    run(QStringLiteral("time, 250"));
    // The delay stays in the state and applies to the directives that follow, so the next ones
    // wait up to 250 ms.
    EXPECT_EQ(state.directiveDelayMs, 250);

    page.transitionsOn = page.slideshowOn = true;
    run(QStringLiteral("gc, 3, 5"));
    EXPECT_TRUE(state.nextPictureWithoutTransition);
    // Both settings are on, so the flag for the next transition and the one for Timer1 could both
    // change; gc sets the first and returns before the second, which the next directive then sets.
    EXPECT_FALSE(state.timer1SwitchedOff) << "gc stops before Timer1";
    run(QStringLiteral("time, 0"));
    EXPECT_TRUE(state.timer1SwitchedOff);
}

TEST_F(PageScriptTest, RunningFlagBlocksPagingWhileAScriptRuns) {
    bool showFlag = false;
    // The runner keeps the caller's flag in step with its own, so the show can block paging
    // without looking into the script state.
    runner.mirrorRunningFlag(&showFlag);
    std::vector<bool> seen;
    // Both flags are sampled at the repaints, while the script is still running; afterwards they
    // are false again.
    stage.onRepaint = [&] { seen.push_back(state.pageScriptRunning && showFlag); };
    const QString script =
        QStringLiteral("#1\r\nrect, 1, 0, 0, 0, 5, 5\r\nunbekannt, 1\r\nrect, 1, 0, 0, 0, 9, 9\r\n#2");
    runner.runPageScript(script, 1, QStringLiteral("seite.jpg"), page);
    EXPECT_EQ(seen, (std::vector<bool>{true, true})) << "an unknown line is skipped, the next runs";
    EXPECT_FALSE(state.pageScriptRunning);
    EXPECT_FALSE(showFlag);
}

TEST_F(PageScriptTest, EscEndsTheWaitsAtOnce) {
    EscWait wait(keys);
    // Esc goes down at the third poll, which must end a wait of 20 seconds early and make it
    // return false.
    keys.pressAtPoll(PolledKey::Esc, 3);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(wait.wait(20000));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(wait.wait(30)) << "without Esc the wait runs out";
    EXPECT_GE(clock.elapsed(), 30);

    // The delay before a directive and the waits between its dots.
    state.directiveDelayMs = 20000;
    // Esc is now held. Without it the line below would take about 100 seconds: 20 for the delay
    // and 20 for each of its four dots.
    keys.setDown(PolledKey::Esc, true);
    clock.restart();
    run(QStringLiteral("line, 1, 2, 0, 10, 40, 10, 4, 20000"));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(at(40, 10), kRed) << "Esc shortens waits; the line is still drawn";
    stage.repaints = 0;
    run(QStringLiteral("blob, 100"));
    // Unlike the line, which is drawn to its end, the mosaic stops before its first frame.
    EXPECT_EQ(stage.repaints, 0) << "Esc held stops the mosaic";

    // The longest time a picture can be held back: waited for, until Esc.
    keys.setDown(PolledKey::Esc, false);
    state.directiveDelayMs = 0;
    const int polls = keys.polls();
    // The number of the poll counts from the start of the test, so the polls already made are
    // added. Esc must be released first, or the wait would end before it has polled three times.
    keys.pressAtPoll(PolledKey::Esc, polls + 3);
    // The largest int in milliseconds is nearly 25 days. The file does not exist, yet the wait
    // still takes place.
    run(QStringLiteral("pip, 40, 0, 2147483647, 10, 10, fehlt.jpg"));
    EXPECT_GT(keys.polls(), polls);
}

TEST_F(PageScriptTest, TheRequestOfThePageDisplayRunsTheDirectiveOrTheSection) {
    // A request names either a directive with its arguments or, with scriptSection set, a page
    // number whose section is taken from the script. The times 70, 1 and 2 differ, so the delay
    // left in the state tells which one ran.
    runner::PageDirective directive;
    directive.directive = QStringLiteral("time");
    directive.arguments = QStringList{QStringLiteral("70")};
    runner.runRequest(directive, QStringLiteral("seite.jpg"), QString(), page);
    EXPECT_EQ(state.directiveDelayMs, 70);

    runner::PageDirective anim;
    anim.directive = QStringLiteral("anim");
    anim.scriptSection = true;
    anim.pageNumber = 2;
    runner.runRequest(anim, QStringLiteral("seite.jpg"), QStringLiteral("#1\r\ntime, 1\r\n#2\r\ntime, 2\r\n"),
                      page);
    EXPECT_EQ(state.directiveDelayMs, 2);
}
