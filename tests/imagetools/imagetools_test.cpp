/*
 * Runs the picture tools of a show without a screen: brightness and contrast, saving, zooming and
 * printing. In-memory stages stand in for the page, and scripted dialogs hand out prepared answers
 * in order and record what was asked, so a test sets its answers before the action and reads the
 * records after it. Saving and printing write real JPEG and PDF files into temporary folders,
 * which are then read back and compared with the picture or text that went in.
 */
#include "runner/imagetools/brightnesspanel.h"
#include "runner/imagetools/imageprinter.h"
#include "runner/imagetools/picturesaver.h"
#include "runner/imagetools/printtarget.h"
#include "runner/imagetools/zoomtool.h"
#include "support/headlessapp.h"
#include "system/jpegdecoder.h"
#include "system/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace runner::imagetools;

namespace {

// Keeps the page's picture in memory. The panel reads and replaces it through this interface, so a
// test looks at shown to see the effect of a click; repainting has nothing to do here.
struct Stage : runner::pagescript::PageStage {
    QImage shown;
    QImage picture() const override { return shown; }
    void setPicture(const QImage& p) override { shown = p; }
    void repaintNow() override {}
};

// Red runs from 40 to at most 189, green from 60 to at most 179, and blue stays at 90. This leaves
// room at both ends, so a few brightness steps shift each channel fully without clipping at 255.
QImage gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor(40 + x * 150 / w, 60 + y * 120 / h, 90));
    return image;
}

// Mean difference per channel of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b) {
    // One common format with three bytes per pixel lets the loop compare bytes directly. It stops
    // at 3 * width because a QImage line may have padding bytes after the last pixel.
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < 3 * x.width(); ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (3.0 * x.width() * x.height());
}

// Empty when the program is not installed, which the caller uses to skip its test.
QString tool(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

// Returns standard output only. A program that fails to start or prints nothing gives an empty
// string, so the failure shows up in the caller's expectations on the text.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ImageToolsTest : public ::testing::Test {
protected:
    // Text documents and fonts need a Qt GUI application, so it has to exist before a test body
    // uses them.
    void SetUp() override { headless::guiApplication(); }
    platform::ScriptedDialogs dialogs;
    Stage stage;
};

} // namespace

// Each click moves the shown counter by 1 and brightness by 5 per channel. Leaving the panel keeps
// the changed picture, and opening it again counts from 0 with that picture as the new starting
// point.
TEST_F(ImageToolsTest, BrightnessStepsCountAndStayAfterExit) {
    stage.shown = gradient(30, 20);
    const QImage source = stage.shown;
    PictureSaver saver(dialogs);
    BrightnessPanel panel(stage, saver);
    panel.toggle();
    for (int i = 0; i < 3; ++i)
        panel.label15Click();
    EXPECT_EQ(panel.view().brightnessValue, QStringLiteral("3"));
    // The bottom right pixel is the brightest of the gradient at (185, 174, 90), so three steps
    // give (200, 189, 105) and nothing is clipped.
    const QColor s = source.pixelColor(29, 19), t = stage.shown.pixelColor(29, 19);
    EXPECT_EQ(t, QColor(s.red() + 15, s.green() + 15, s.blue() + 15));
    panel.label22Click();
    EXPECT_FALSE(panel.view().visible);
    panel.toggle();
    EXPECT_TRUE(panel.view().visible);
    EXPECT_EQ(panel.view().brightnessValue, QStringLiteral("0"));
    EXPECT_EQ(stage.shown.pixelColor(29, 19), t) << "the picture stays brighter";

    panel.label20Click(); // contrast - 5 %
    EXPECT_EQ(panel.view().contrastValue, QStringLiteral("-1"));
    // Contrast scales the distance from the middle value 128: red is 200 here, (200 - 128) * 0.95
    // = 68.4 rounds to 68, and 128 + 68 = 196.
    const int v = t.red();
    EXPECT_EQ(stage.shown.pixelColor(29, 19).red(), int(std::lround((v - 128) * 0.95)) + 128);
    // One brightness step down and one contrast step up: the counters are independent, so
    // brightness goes to -1 while contrast returns from -1 to 0.
    panel.label16Click();
    panel.label19Click();
    EXPECT_EQ(panel.view().brightnessValue, QStringLiteral("-1"));
    EXPECT_EQ(panel.view().contrastValue, QStringLiteral("0"));
}

TEST_F(ImageToolsTest, SpeichernWritesTheShownPictureAndKeepsACopyAfterTheShow) {
    QTemporaryDir showFolder, dataFolder;
    platform::JpegDecoder jpeg;
    // Written with a capital B while the request below says bild1.jpg, so the saver has to find
    // the page's file without regard to case, even on a file system that distinguishes it.
    ASSERT_TRUE(jpeg.encodeFile(gradient(64, 48), showFolder.filePath(QStringLiteral("Bild1.jpg")), 90));
    stage.shown = gradient(64, 48);
    PictureSaver saver(dialogs);
    BrightnessPanel panel(stage, saver);
    panel.open();
    panel.label15Click();
    panel.label15Click();
    const SaveRequest request{true, QStringLiteral("bild1.jpg"), showFolder.path(), dataFolder.path()};

    // Declining must end the matter after the one question: no message follows and the folder for
    // the lasting copies is not even created.
    dialogs.setAnswers({QStringLiteral("nein")});
    panel.label21Click(request);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].text, QStringLiteral("\"bild1.jpg\"  wirklich speichern ?     "));
    EXPECT_EQ(dialogs.records()[0].caption, QStringLiteral("Frage"));
    EXPECT_FALSE(QDir(dataFolder.filePath(QStringLiteral("bilder"))).exists());

    // Drops the record of the declined question, so the messages counted below come from the two
    // saves alone.
    dialogs.clear();
    dialogs.setAnswers(
        {QStringLiteral("ja"), QStringLiteral("ok"), QStringLiteral("ja")}); // a message takes a line too
    // Calls the saver directly instead of clicking the panel's button, because the outcome with
    // its paths is needed here.
    const SaveOutcome first = saver.save(request, stage.shown);
    const SaveOutcome second = saver.save(request, stage.shown);
    EXPECT_TRUE(first.showFileWritten);
    EXPECT_EQ(first.lastingPath, dataFolder.filePath(QStringLiteral("bilder/bild1.jpg")));
    // The second save of the same name gets the suffix -2, so the first copy survives.
    EXPECT_EQ(second.lastingPath, dataFolder.filePath(QStringLiteral("bilder/bild1-2.jpg")))
        << "never overwritten";
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral(" \"bild1.jpg\" gespeichert ...")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(first.lastingPath)));

    // The page's own file (found without regard to case) shows the change in the running show.
    const QImage inShow = jpeg.decodeFile(showFolder.filePath(QStringLiteral("Bild1.jpg")));
    // JPEG is lossy, so the pictures cannot be equal; a mean difference below 2 per channel counts
    // as the same picture.
    EXPECT_LT(meanDifference(inShow, stage.shown), 2.0);
    // The end of the show empties the extraction folder; the copy stays and shows the change.
    ASSERT_TRUE(showFolder.remove());
    const QImage kept = jpeg.decodeFile(first.lastingPath);
    // An empty picture would make meanDifference divide 0 by 0, so a failed decode has to stop the
    // test first.
    ASSERT_FALSE(kept.isNull());
    EXPECT_LT(meanDifference(kept, stage.shown), 2.0);
    // Two steps add 10 to each channel, so the distance to the old picture is about 10; the limit
    // of 8 leaves room for the JPEG loss.
    EXPECT_GT(meanDifference(kept, gradient(64, 48)), 8.0) << "the brighter picture, not the page's old one";
}

TEST_F(ImageToolsTest, SpeichernWithoutADataFolderSaysSo) {
    QTemporaryDir showFolder;
    dialogs.setAnswers({QStringLiteral("ja")});
    PictureSaver saver(dialogs);
    const SaveOutcome out =
        saver.save({true, QStringLiteral("bild1.jpg"), showFolder.path(), QString()}, gradient(8, 8));
    // Without a data folder there is no lasting copy. The empty path tells the caller, and the one
    // message tells the user.
    EXPECT_TRUE(out.lastingPath.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("nicht dauerhaft gespeichert")));
    dialogs.clear();
    // With the first field false the saver does not even ask, which the empty record list below
    // confirms.
    EXPECT_FALSE(
        saver.save({false, QStringLiteral("bild1.jpg"), showFolder.path(), QString()}, gradient(8, 8)).asked)
        << "only while a show runs";
    EXPECT_TRUE(dialogs.records().empty());
}

namespace {
// Records which of the two display paths the zoom tool took: unfitted for the ordinary show, media
// with its panel size for the ask show. It also counts the requests to fit the picture again.
struct RecordingZoomStage : ZoomStage {
    QImage unfitted, media;
    QSize panel;
    int refits = 0;
    void showUnfitted(const QImage& p) override { unfitted = p; }
    void showMediaPicture(const QImage& p, QSize s) override { media = p, panel = s; }
    void fitAgain() override { ++refits; }
};
} // namespace

TEST_F(ImageToolsTest, ZoomFromTheOwnSizeInBothShowKindsAndItsGuards) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bild.jpg"));
    platform::JpegDecoder jpeg;
    ASSERT_TRUE(jpeg.encodeFile(gradient(200, 100), path, 90));
    RecordingZoomStage zs;
    ZoomTool zoom(zs);
    ZoomContext c;
    c.pageName = QStringLiteral("bild.jpg");
    c.picturePath = path;
    double factor = 1.0;
    // The factor is passed by reference and grows by 0.1 per call, from 1.0 to 1.2. It is the
    // caller's state, so undo receives the same variable.
    ASSERT_TRUE(zoom.zoom(c, factor));
    ASSERT_TRUE(zoom.zoom(c, factor));
    EXPECT_DOUBLE_EQ(factor, 1.2);
    // Each zoom starts from the picture file again: 200 * 1.2 = 240. Enlarging the previous result
    // by 1.1 each time would give 242 instead.
    EXPECT_EQ(zs.unfitted.size(), QSize(240, 120)) << "1.2 times its own size";
    EXPECT_TRUE(zoom.undo(factor));
    EXPECT_EQ(factor, 1.0);
    EXPECT_EQ(zs.refits, 1);
    // At factor 1.0 there is nothing to undo, so the call reports false.
    EXPECT_FALSE(zoom.undo(factor));

    struct Guard {
        void (*set)(ZoomContext&);
        const char* why;
    };
    const Guard guards[] = {
        {[](ZoomContext& z) { z.slideshowOn = true; }, "slideshow"},
        {[](ZoomContext& z) { z.titlePage = true; }, "title page"},
        {[](ZoomContext& z) { z.fileMissing = true; }, "missing file"},
        {[](ZoomContext& z) { z.externalPage = true; }, "media or document"},
        {[](ZoomContext& z) { z.graphicClickPage = true; }, "graphic click page"},
        {[](ZoomContext& z) { z.pageName = QStringLiteral("BackGraph.jpg"); }, "backgraph.jpg"},
        {[](ZoomContext& z) { z.picturePath += QStringLiteral(".weg"); }, "no picture file"},
    };
    for (const Guard& g : guards) {
        // Each guard changes one thing in a copy of the context that zoomed successfully above, so
        // that change alone explains the refusal. The factor must also stay at 1.0.
        ZoomContext held = c;
        g.set(held);
        double f = 1.0;
        EXPECT_FALSE(zoom.zoom(held, f)) << g.why;
        EXPECT_EQ(f, 1.0) << g.why;
    }

    ZoomContext ask = c;
    ask.askShow = true;
    ask.pagePicture = gradient(100, 50);
    factor = 1.0;
    ASSERT_TRUE(zoom.zoom(ask, factor));
    // The ask show enlarges by 1.2 at once, from 100 x 50 to 120 x 60, and the panel around it is
    // 20 pixels larger in both directions.
    EXPECT_EQ(zs.media.size(), QSize(120, 60));
    EXPECT_EQ(zs.panel, QSize(140, 80));
    EXPECT_EQ(factor, 1.0) << "every [Z] enlarges the fitted picture once more";
    ask.quadrixScriptPage = true;
    zs.media = QImage();
    // Both calls return true although the factor stops at 1.4, so the return value does not say
    // whether the picture grew again.
    ASSERT_TRUE(zoom.zoom(ask, factor));
    ASSERT_TRUE(zoom.zoom(ask, factor));
    EXPECT_DOUBLE_EQ(factor, 1.4) << "on a QUADRIX script page only the first acts";
    ask.plotterShown = true;
    EXPECT_FALSE(zoom.zoom(ask, factor));
}

TEST_F(ImageToolsTest, PrintingStopsWhenThePdfIsNotChosen) {
    PdfPrintTarget target(dialogs);
    ImagePrinter printer(dialogs, target);
    dialogs.clear();
    PrintRequest ok;
    ok.pictureVisible = true;
    ok.picture = gradient(80, 60);
    printer.print(ok); // the PDF dialog left with Esc: nothing printed
    // A single record proves that neither a question nor a message follows the cancelled file
    // dialog.
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, platform::ScriptedDialogs::Kind::SaveFile);
}

TEST_F(ImageToolsTest, PictureLandscapeAtFullWidthAndTextPageByPageIntoOnePdf) {
    const QString pdfinfo = tool(QStringLiteral("pdfinfo")), pdftotext = tool(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("druck.pdf"));
    // Answers are used up in order: first the file name for the PDF, then the question about the
    // text.
    dialogs.setAnswers({pdf, QStringLiteral("ja")});
    PdfPrintTarget target(dialogs);
    ImagePrinter printer(dialogs, target);

    QTextDocument overlay;
    // The character B5 separates the pages and must not be printed itself. The blank remainder
    // after the second one makes no page, so the screen copy and two text pages give three.
    overlay.setPlainText(QStringLiteral("Erste Seite\nmit zwei Zeilen\xB5Zweite Seite\xB5 \n"));
    PrintRequest r;
    r.mediaPictureVisible = true;
    r.mediaScreenCopy = gradient(400, 300);
    r.overlayVisible = true;
    r.overlay = &overlay;
    r.overlayFont = QFont(QStringLiteral("DejaVu Sans"), 14);
    printer.print(r);
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[1].text, QStringLiteral("Soll auch der Text gedruckt werden ?     "));
    const QString info = runTool(pdfinfo, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
    const QString text = runTool(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the split can leave an extra piece after the
    // last page; hence at least three.
    ASSERT_GE(pages.size(), 3);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Seite"))) << "page 1 is the screen copy";
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Erste Seite")) &&
                pages[1].contains(QStringLiteral("zwei Zeilen")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Zweite")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Zweite Seite")));
    EXPECT_FALSE(text.contains(QChar(0xB5)));

    // A picture 800 x 600 prints landscape over the whole printable width.
    const QString picturePdf = out.filePath(QStringLiteral("bild.pdf"));
    dialogs.setAnswers({picturePdf});
    PrintRequest p;
    p.pictureVisible = true;
    p.picture = gradient(800, 600);
    printer.print(p);
    const QString pictureInfo = runTool(pdfinfo, {picturePdf});
    EXPECT_TRUE(pictureInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    // A4 landscape measures about 841.9 x 595.3 points; the pattern accepts the neighbouring whole
    // numbers, however the size is rounded.
    EXPECT_TRUE(pictureInfo.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12].* x 59[45]"))))
        << pictureInfo.toStdString();
    // On A4 landscape at 300 dpi a 4:3 picture is held by the page height.
    EXPECT_EQ(ImagePrinter::pictureRect({800, 600}, {0, 0, 3508, 2480}, 1.0), QRect(0, 0, 3307, 2480));
}

TEST_F(ImageToolsTest, PlacesOfPicturesAndScreenCopies) {
    // Wide enough: full width; too tall: full height, width from the ratio.
    EXPECT_EQ(ImagePrinter::pictureRect({800, 400}, {0, 0, 1000, 700}, 1.0), QRect(0, 0, 1000, 500));
    // Full width would need 1000 * 800 / 600 = 1333 in height; with the height held at 700 the
    // width becomes 700 * 600 / 800 = 525.
    EXPECT_EQ(ImagePrinter::pictureRect({600, 800}, {0, 0, 1000, 700}, 1.0), QRect(0, 0, 525, 700));
    // The factor is a share of the page width: 0.8 * 1000 = 800, and the ratio 4:3 gives 600 in
    // height.
    EXPECT_EQ(ImagePrinter::screenCopyRect({400, 300}, {0, 0, 1000, 1400}, 0.8), QRect(0, 0, 800, 600));
    // With the negative factor the height is 0.8 * 1000 = 800 and the width follows as 400. A
    // width of 800 would need a height of 1600, beyond the page.
    EXPECT_EQ(ImagePrinter::screenCopyRect({400, 800}, {0, 0, 1000, 1000}, -0.8), QRect(0, 0, 400, 800));
    EXPECT_TRUE(ImagePrinter::screenCopyRect({400, 300}, {0, 0, 1000, 1000}, 0.0).isEmpty());
}
