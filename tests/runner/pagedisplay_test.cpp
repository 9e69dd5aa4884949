#include "runner/pagedisplay.h"

#include "runner/helptexts.h"
#include "runner_testsupport.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace runner;
using runnertest::ShowRig;

namespace {

bool near(QColor a, QColor b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// A JPEG whose header claims `w` x `h` (the frame header patched).
QByteArray jpegClaiming(int w, int h) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray bytes = platform::JpegDecoder().encode(img);
    const qsizetype sof = bytes.indexOf("\xff\xc0");
    bytes[sof + 5] = char(h >> 8);
    bytes[sof + 6] = char(h & 0xff);
    bytes[sof + 7] = char(w >> 8);
    bytes[sof + 8] = char(w & 0xff);
    return bytes;
}

} // namespace

TEST(PageDisplay, PicturesAreFittedOrShownAtTheirSizeOnBothScreens) {
    struct Case {
        platform::ScreenInfo screen;
        QSize picture;
        QSize shown;
        QPoint pos;
        bool fit;
    } cases[] = {
        {platform::ScreenInfo::of(1024, 768), {1600, 1200}, {1004, 748}, {10, 10}, true},
        {platform::ScreenInfo::of(1024, 768), {400, 300}, {400, 300}, {312, 234}, false},
        {platform::ScreenInfo::of(1920, 1080), {4000, 3000}, {1420, 1060}, {250, 10}, true},
        {platform::ScreenInfo::of(1920, 1080), {1920, 1000}, {1920, 1000}, {0, 40}, false},
    };
    for (const Case& c : cases) {
        ShowRig rig(c.screen);
        rig.writePicture(QStringLiteral("Bild1.JPG"), c.picture.width(), c.picture.height());
        ASSERT_TRUE(rig.start({QStringLiteral("bild1.jpg"), QStringLiteral("x.jpg")}));
        const StageView& s = rig.display.stage();
        EXPECT_EQ(rig.display.currentKind(), PageKind::Picture);
        EXPECT_EQ(s.picture.size(), c.shown) << c.picture.width();
        EXPECT_EQ(s.picturePos, c.pos) << c.picture.width();
        EXPECT_EQ(rig.state.page.fitToScreen, c.fit);
        EXPECT_EQ(rig.display.lastPictureSize(), c.picture);
        EXPECT_TRUE(
            near(s.picture.pixelColor(s.picture.width() / 2, s.picture.height() / 2), QColor(200, 30, 30)));
        EXPECT_EQ(s.counter, QStringLiteral("1/2"));
        EXPECT_TRUE(s.pictureVisible);
    }
}

TEST(PageDisplay, DamagedHugeMissingAndOutsidePicturesShowBlack) {
    ShowRig rig;
    rig.write(QStringLiteral("kaputt.jpg"), QByteArray("\xff\xd8\xff\xe0 not a picture"));
    rig.write(QStringLiteral("riesig.jpg"), jpegClaiming(60000, 60000));
    QImage half(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            half.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * y) % 256, (x ^ y) * 4));
    const QByteArray whole = platform::JpegDecoder().encode(half);
    rig.write(QStringLiteral("halb.jpg"), whole.left(whole.size() * 2 / 3)); // truncated
    QFile outside(QDir(rig.folder).absoluteFilePath(QStringLiteral("../runner-outside.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(platform::JpegDecoder().encode(half));
    outside.close();

    ASSERT_TRUE(
        rig.start({QStringLiteral("kaputt.jpg"), QStringLiteral("riesig.jpg"), QStringLiteral("halb.jpg"),
                   QStringLiteral("fehlt.jpg"), QStringLiteral("../runner-outside.jpg")}));
    for (int page = 0; page < 5; ++page) {
        rig.state.show.pageIndex = page;
        rig.display.showPage();
        const StageView& s = rig.display.stage();
        ASSERT_FALSE(s.picture.isNull()) << page;
        if (page == 2) { // a truncated file shows what could be decoded, without a crash
            EXPECT_EQ(s.picture.size(), QSize(64, 64));
            continue;
        }
        EXPECT_EQ(s.picture.size(), QSize(1000, 750)) << page;
        EXPECT_EQ(s.picturePos, QPoint(12, 9)) << page;
        EXPECT_EQ(s.picture.pixelColor(500, 375), QColor(Qt::black)) << page;
    }
    EXPECT_EQ(rig.display.currentKind(), PageKind::Drawing); // outside the folder = missing
    outside.remove();
}

TEST(PageDisplay, SubtitleAndThePagesOwnTransition) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 300, 200);
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg; Einleitung; Teil 1, gc, 2, 5"), QStringLiteral("a.jpg")}));
    const StageView& s = rig.display.stage();
    EXPECT_TRUE(s.subtitleVisible);
    EXPECT_EQ(s.subtitle, QStringLiteral("Einleitung"));
    EXPECT_EQ(s.subtitleWidth, 19 * 10);
    EXPECT_EQ(rig.state.run.transitionKind, 2);
    EXPECT_EQ(rig.state.run.transitionSpeed, 5);
    EXPECT_EQ(rig.state.run.transitionSteps, 64);
    EXPECT_TRUE(rig.state.show.transitionsOn);
    EXPECT_TRUE(rig.state.show.settingsLocked);
    // With transitions the picture lies in the standard box, centred on the screen.
    EXPECT_EQ(s.picture.size(), QSize(960, 720));
    EXPECT_EQ(s.picturePos, QPoint(32, 24));
    // "gc" on page 1 also started the automatic slideshow, once.
    EXPECT_EQ(rig.dialogs.messages(), QStringList{autoSlideshowText()});
    EXPECT_TRUE(rig.state.show.slideshowOn);
    EXPECT_TRUE(s.timerOn);
    EXPECT_EQ(s.timerIntervalMs, 3000);

    rig.state.show.pageIndex = 1; // the last page ends the automatic slideshow
    rig.display.showPage();
    EXPECT_FALSE(rig.state.show.slideshowOn);
    EXPECT_FALSE(rig.display.stage().timerOn);
    EXPECT_FALSE(rig.display.stage().subtitleVisible);

    // Started again in the same program run: no second automatic slideshow.
    rig.dialogs.clear();
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg; Einleitung, gc, 2, 5")}));
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());
    EXPECT_FALSE(rig.state.show.slideshowOn);
}

TEST(PageDisplay, SubtitlesOffExceptOnTheDrawingPage) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 300, 200);
    rig.state.show.subtitlesOn = false;
    ASSERT_TRUE(
        rig.start({QStringLiteral("a.jpg; Rom"), QStringLiteral("backgraph.jpg; Skizze, kreis, 1, 2")}));
    rig.state.show.subtitlesOn = false;
    rig.display.showPage();
    EXPECT_FALSE(rig.display.stage().subtitleVisible);
    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    EXPECT_EQ(rig.display.currentKind(), PageKind::Drawing);
    EXPECT_TRUE(rig.display.stage().subtitleVisible);
    EXPECT_EQ(rig.display.stage().subtitle, QStringLiteral("Skizze"));
    ASSERT_EQ(rig.actions.directives.size(), 1u);
    EXPECT_EQ(rig.actions.directives[0].directive, QStringLiteral("kreis"));
    EXPECT_EQ(rig.actions.directives[0].arguments, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FALSE(rig.state.show.subtitlesOn); // the exception does not switch subtitles on
}

TEST(PageDisplay, TitlePageDrawnFromTitelTxtOrShownFromItsRtf) {
    ShowRig rig;
    rig.writeText(QStringLiteral("titel.txt"),
                  QStringLiteral("#2\r\nFalsch\r\n#3\r\nÜberschrift\r\nZweite Zeile\r\n"));
    ASSERT_TRUE(rig.start({QStringLiteral("titel3.jpg; 1, 20"), QStringLiteral("titel4.jpg; 0")}));
    EXPECT_TRUE(rig.state.show.titleTextPresent);
    StageView& s = rig.display.stage();
    ASSERT_EQ(s.picture.size(), QSize(1000, 750));
    EXPECT_EQ(s.picture.pixelColor(0, 0), QColor(Qt::white)); // the frame
    EXPECT_EQ(s.picture.pixelColor(999, 749), QColor(Qt::white));
    EXPECT_EQ(s.picture.pixelColor(500, 600), infoColour()); // scheme 1
    bool navyText = false;
    for (int x = 0; x < 400 && !navyText; ++x)
        for (int y = 20; y < 120 && !navyText; ++y)
            navyText = near(s.picture.pixelColor(x, y), QColor(0, 0, 128), 40);
    EXPECT_TRUE(navyText);

    rig.state.show.pageIndex = 1; // no section #4: nothing is drawn over the previous picture
    rig.display.showPage();
    EXPECT_EQ(s.picture.pixelColor(500, 600), infoColour());

    rig.writeText(QStringLiteral("titel3.rtf"), QStringLiteral("{\\rtf1 Titel aus RTF}"));
    rig.content.files.rescan();
    rig.state.show.pageIndex = 0;
    rig.display.showPage();
    EXPECT_TRUE(rig.display.titleShownAsRichText());
    EXPECT_TRUE(s.overlayVisible);
    EXPECT_TRUE(s.overlayRich);
    EXPECT_TRUE(rig.state.page.textShown);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("Titel aus RTF"));
}

TEST(PageDisplay, MediaAndDocumentPagesGoToTheirPlayers) {
    ShowRig rig;
    for (const char* n : {"lied.mp3", "film.avi", "heft.pdf", "brief.doc"})
        rig.write(QString::fromUtf8(n), "x");
    rig.actions.opens = false;
    ASSERT_TRUE(
        rig.start({QStringLiteral("lied.mp3"), QStringLiteral("heft.pdf"), QStringLiteral("brief.doc")}));
    EXPECT_TRUE(rig.actions.has(QStringLiteral("playInternally lied.mp3")));
    EXPECT_TRUE(rig.state.page.externalPage);
    EXPECT_EQ(rig.display.stage().picture.size(), QSize(960, 720)); // the page canvas, black

    rig.actions.calls.clear();
    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    // The internal player of the previous page stops; a ".pdf" page itself stops nothing.
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("stopPlayer"), QStringLiteral("open heft.pdf")}));
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("\"heft.pdf\" nicht gefunden !")});

    rig.actions.calls.clear();
    rig.state.show.pageIndex = 2;
    rig.display.showPage();
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("endProgramOf heft.pdf"), QStringLiteral("stopPlayer"),
                           QStringLiteral("open brief.doc")}));

    rig.state.run.externalPlayer = true; // F8: media files go to their program too
    rig.actions.calls.clear();
    rig.state.show.pageIndex = 0;
    rig.display.showPage();
    EXPECT_TRUE(rig.actions.has(QStringLiteral("open lied.mp3")));
}

TEST(PageDisplay, PageSoundAndBackgroundSound) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 100, 100);
    rig.write(QStringLiteral("backsound.mp3"), "x");
    rig.write(QStringLiteral("a.mp3"), "x");
    ASSERT_TRUE(rig.start({QStringLiteral("b.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    EXPECT_TRUE(rig.state.show.backSoundPresent);
    rig.state.show.slideshowOn = true;
    rig.state.show.slideIntervalMs = 5000;
    rig.actions.calls.clear();
    rig.actions.playing = true;
    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    EXPECT_TRUE(rig.state.page.pageHasSound);
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("stopPlayer"), QStringLiteral("playPageSound a.mp3")}));
    EXPECT_EQ(rig.display.stage().timerIntervalMs, 1000);

    rig.actions.calls.clear();
    rig.state.show.pageIndex = 2;
    rig.display.showPage(); // the page sound stops and the background sound comes back
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("stopPlayer"), QStringLiteral("startBackgroundSound")}));
    EXPECT_EQ(rig.display.stage().timerIntervalMs, 5000);
}

TEST(PageDisplay, TextOverlayPlainAndRichAndTheInfoText) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 400, 300);
    rig.writePicture(QStringLiteral("b.jpg"), 400, 300);
    rig.writeText(QStringLiteral("a.txt"), QStringLiteral("Ein Text über Äpfel"));
    rig.writeText(QStringLiteral("text2.rtf"), QStringLiteral("{\\rtf1 {\\b Fett}}"));
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    StageView& s = rig.display.stage();
    rig.display.showTextOverlay();
    EXPECT_TRUE(s.overlayVisible);
    EXPECT_FALSE(s.overlayRich);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("Ein Text über Äpfel"));
    EXPECT_EQ(rig.display.overlayDocument().defaultFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(s.overlayRect, QRect(32, 24, 960, 720)); // over the page canvas
    EXPECT_EQ(s.overlayColour, QColor(Qt::white));
    rig.display.hideTextOverlay();
    EXPECT_FALSE(s.overlayVisible);
    EXPECT_EQ(s.picture.size(), QSize(400, 300)); // the picture is back

    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    rig.display.showTextOverlay();
    EXPECT_TRUE(s.overlayRich);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("Fett"));
}

TEST(PageDisplay, InfoTextSectionOfThePage) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 400, 300);
    rig.writeText(QStringLiteral("infotext.rtf"),
                  QStringLiteral("{\\rtf1 #01 Erste {\\b Info}\\par #02 Zweite\\par #10 Zehnte}"));
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg")}));
    EXPECT_TRUE(rig.state.show.infoTextPresent);
    StageView& s = rig.display.stage();
    rig.display.showInfoText();
    EXPECT_TRUE(rig.state.page.infoTextShown);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("#01 Erste Info\n"));
    EXPECT_EQ(s.overlayRect, QRect(32 + 20, 24 + 40, 960 - 40, 720 - 80));
    EXPECT_EQ(s.overlayColour, infoColour());
    rig.display.hideInfoText();
    EXPECT_FALSE(rig.state.page.infoTextShown);

    rig.state.show.pageIndex = 2; // "#03" is missing: nothing happens
    rig.display.showPage();
    rig.display.showInfoText();
    EXPECT_FALSE(rig.state.page.infoTextShown);
    EXPECT_FALSE(s.overlayVisible);
}

TEST(PageDisplay, PictureFormatDialog) {
    ShowRig rig(platform::ScreenInfo::of(1920, 1080));
    rig.writePicture(QStringLiteral("a.jpg"), 1000, 500, QColor(0, 0, 220));
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg")}));
    rig.dialogs.setAnswers(
        {QStringLiteral("3"), QStringLiteral("OK"), QStringLiteral("2")}); // a message takes a line
    rig.display.choosePictureFormat();
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Abbruch: Ungültige Bildbreite !")});
    EXPECT_EQ(rig.state.run.pictureFormat, 0);
    rig.display.choosePictureFormat();
    ASSERT_EQ(rig.dialogs.records().size(), 3u);
    EXPECT_EQ(rig.dialogs.records()[2].caption, QStringLiteral("Bildformat"));
    EXPECT_EQ(rig.dialogs.records()[2].text, PageDisplay::pictureFormatPrompt());
    EXPECT_EQ(rig.state.run.pictureFormat, 2);
    EXPECT_TRUE(rig.state.show.transitionsOn);
    const StageView& s = rig.display.stage();
    ASSERT_EQ(s.picture.size(), QSize(1920, 1080)); // format 2: the whole screen, bands of 60
    EXPECT_EQ(s.picture.pixelColor(960, 30), QColor(Qt::black));
    EXPECT_TRUE(near(s.picture.pixelColor(960, 540), QColor(0, 0, 220)));

    rig.state.show.settingsLocked = true;
    rig.dialogs.clear();
    rig.display.choosePictureFormat();
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Funktion gesperrt !")});
}

TEST(PageDisplay, EmptyArchiveSaysSoAndReturnsToTheStartScreen) {
    ShowRig rig;
    EXPECT_FALSE(rig.start({}));
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Die SHOW enthält keine Seiten!")});
    EXPECT_TRUE(rig.actions.has(QStringLiteral("resetToStartScreen")));
    EXPECT_FALSE(rig.state.show.showRunning);
    rig.display.showPage(); // nothing to index, nothing happens
    rig.navigator.steps().nextPage();
    rig.navigator.steps().jumpToPage(false);
}

TEST(PageDisplay, FitSwitchShowsALargePictureAtItsOwnSizeWithScrollBars) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("gross.jpg"), 1600, 1200);
    ASSERT_TRUE(rig.start({QStringLiteral("gross.jpg")}));
    const StageView& s = rig.display.stage();
    EXPECT_EQ(s.picture.size(), QSize(1004, 748));
    rig.navigator.formKeyUp(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(rig.state.page.fitToScreen);
    EXPECT_EQ(s.picture.size(), QSize(1600, 1200));
    EXPECT_TRUE(s.scrollBars);
    EXPECT_DOUBLE_EQ(rig.state.page.scaleFactor, 1.0);
    rig.navigator.formKeyUp(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(s.picture.size(), QSize(1004, 748));
    EXPECT_FALSE(s.scrollBars);
    EXPECT_DOUBLE_EQ(rig.state.page.scaleFactor, 0.64);
}

TEST(PageDisplay, ExtraAndNormSwitchAQuestionShowsPages) {
    ShowRig rig;
    rig.write(QStringLiteral("asktext.rtf"), "{\\rtf1 #1 Frage\\par #0}");
    rig.writePicture(QStringLiteral("a.jpg"), 200, 100);
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("a.jpg; extra"), QStringLiteral("a.jpg"),
                           QStringLiteral("a.jpg; normal")}));
    EXPECT_TRUE(rig.state.page.normalMode());
    EXPECT_FALSE(rig.state.page.quadrixPage);
    for (int page = 1; page <= 2; ++page) {
        rig.state.show.pageIndex = page;
        rig.display.showPage();
        EXPECT_TRUE(rig.state.page.extraMode) << page;
        EXPECT_FALSE(rig.state.page.normalMode()) << page;
        EXPECT_TRUE(rig.state.show.settingsLocked) << page; // extra pages fix their settings
        EXPECT_TRUE(rig.state.page.quadrixPage) << page;
        EXPECT_EQ(rig.state.page.quadrixPageCounter, page) << page;
        EXPECT_FALSE(rig.display.stage().pictureVisible) << page; // the question covers the page
    }
    rig.actions.calls.clear();
    rig.state.show.pageIndex = 3; // "normal" contains "norm"
    rig.display.showPage();
    EXPECT_TRUE(rig.state.page.normalMode());
    EXPECT_TRUE(rig.state.page.extraMode); // only a jump leaves extra mode
    EXPECT_EQ(rig.state.page.quadrixPageCounter, 0);
    EXPECT_TRUE(rig.display.stage().pictureVisible);
    EXPECT_FALSE(rig.actions.has(QStringLiteral("buildQuestionPage")));

    ShowRig pictures; // "extra" means nothing without asktext.rtf
    pictures.writePicture(QStringLiteral("a.jpg"), 200, 100);
    ASSERT_TRUE(pictures.start({QStringLiteral("a.jpg; extra")}));
    EXPECT_FALSE(pictures.state.page.extraMode);
    EXPECT_TRUE(pictures.state.page.normalMode());
    EXPECT_TRUE(pictures.state.page.backAllowed);
}
