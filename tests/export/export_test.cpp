// `lumashow --export OUT [--screen WxH] SHOW.dav` as a teacher runs it: the
// pages of the runner demo show as PNG files and as a PDF handout, checked by
// pixels at the places the page layout gives them, and the exit codes and
// messages of shows that cannot be played.

#include "pack/packer.h"
#include "richtext/rtfreader.h"
#include "runner/picturefit.h"
#include "runner/quadrixpanel/questionpage.h"
#include "runner/screenlayout.h"
#include "runner/testmode/gaptext.h"
#include "support/headlessapp.h"
#include "system/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

ProgramRun lumashow(const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY")); // headless by itself, whatever display there is
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LUMASHOW_PROGRAM), arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

bool near(QRgb pixel, QColor expected, int tolerance) {
    return qAbs(qRed(pixel) - expected.red()) <= tolerance &&
           qAbs(qGreen(pixel) - expected.green()) <= tolerance &&
           qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

#define EXPECT_PIXEL(image, x, y, colour, tolerance)                                                         \
    EXPECT_TRUE(near((image).pixel((x), (y)), (colour), (tolerance)))                                        \
        << "at " << (x) << "," << (y) << ": " << QColor((image).pixel((x), (y))).name().toStdString()        \
        << ", expected " << QColor(colour).name().toStdString()

class ExportTest : public testing::Test {
protected:
    void SetUp() override {
        headless::guiApplication();
        if (!QFileInfo::exists(QStringLiteral(DEMO_SHOW))) GTEST_SKIP() << "the demo show is not packed";
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(ExportTest, EveryPageAsPngAsTheViewerSeesIt) {
    const ProgramRun r =
        lumashow({QStringLiteral("--export"), path(QStringLiteral("seiten")), QStringLiteral(DEMO_SHOW)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QDir out(path(QStringLiteral("seiten")));
    EXPECT_EQ(out.entryList(QDir::Files, QDir::Name),
              (QStringList{"seite-001.png", "seite-002.png", "seite-003.png", "seite-004.png"}));

    // The default screen is 1280 x 1024. Page 1, the title page drawn from
    // titel.txt: 1000 x 750 in the middle, the info colour inside a white frame.
    const QImage title(out.filePath(QStringLiteral("seite-001.png")));
    ASSERT_EQ(title.size(), QSize(1280, 1024));
    const QPoint t = runner::centred(QSize(1000, 750), QSize(1280, 1024));
    EXPECT_PIXEL(title, t.x() + 500, t.y() + 600, QColor(255, 255, 225), 6);
    EXPECT_PIXEL(title, t.x(), t.y() + 300, QColor(Qt::white), 6);
    EXPECT_PIXEL(title, t.x() - 5, t.y() + 300, QColor(Qt::black), 4);
    EXPECT_PIXEL(title, 640, 1000, QColor(Qt::black), 4); // no navigator

    // Page 2: 1600 x 1200 fitted to the screen, sky above a green ground,
    // the grey subtitle panel over it.
    const QImage hill(out.filePath(QStringLiteral("seite-002.png")));
    const runner::FittedPicture fit = runner::fitPicture(QSize(1600, 1200), QSize(1280, 1024), true);
    const QPoint at = runner::centred(fit.size, QSize(1280, 1024));
    const auto place = [&](double fx, double fy) {
        return QPoint(at.x() + int(fit.size.width() * fx), at.y() + int(fit.size.height() * fy));
    };
    EXPECT_PIXEL(hill, place(0.8, 0.9).x(), place(0.8, 0.9).y(), QColor(40, 160, 40), 20);
    EXPECT_PIXEL(hill, place(0.9, 0.1).x(), place(0.9, 0.1).y(), QColor(150, 200, 250), 20);
    EXPECT_PIXEL(hill, at.x() - 3, at.y() + 100, QColor(Qt::black), 4);
    // The subtitle panel, at its design place (112, 640, 40 high) scaled as the window scales it.
    const double g = runner::mainWindowScale(platform::ScreenInfo::of(1280, 1024)).geometry;
    EXPECT_PIXEL(hill, runner::scaled(112, g) + 5, runner::scaled(640, g) + runner::scaled(20, g),
                 QColor(160, 160, 164), 12);
}

TEST_F(ExportTest, PdfHandoutHasOnePagePerShowPage) {
    if (QStringLiteral(PDFINFO_PROGRAM).isEmpty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const QString pdf = path(QStringLiteral("handout.pdf"));
    const ProgramRun r = lumashow({QStringLiteral("--export"), pdf, QStringLiteral("--screen"),
                                   QStringLiteral("1024x768"), QStringLiteral(DEMO_SHOW)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QProcess info;
    info.start(QStringLiteral(PDFINFO_PROGRAM), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n")))) << text.toStdString();
    // The screen's proportions: 1024 x 768 pixels at 96 dpi.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+768 x 576 pts"))))
        << text.toStdString();
}

TEST_F(ExportTest, AShowThatCannotBePlayedExitsOneWithItsMessage) {
    const QString missing = path(QStringLiteral("fehlt.dav"));
    QFile junk(path(QStringLiteral("kaputt.dav")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, '\x7f'));
    junk.close();
    // A show whose only entries are no pages.
    const QString emptyFolder = path(QStringLiteral("leer"));
    ASSERT_TRUE(QDir().mkpath(emptyFolder));
    ASSERT_TRUE(platform::writeCp1252Lines(emptyFolder + QStringLiteral("/archiv.txt"), {}));
    QFile note(emptyFolder + QStringLiteral("/notiz.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("x\r\n");
    note.close();
    QString message;
    ASSERT_TRUE(pack::createResourceFile(path(QStringLiteral("leer.dav")), emptyFolder, message))
        << message.toStdString();

    const struct {
        QString show;
        QString firstMessage;
    } cases[] = {
        {missing, QStringLiteral("message: Datei \"%1\" nicht gefunden !").arg(missing)},
        {junk.fileName(), QStringLiteral("message: Die Datei kaputt.dav ist beschädigt: ")},
        {path(QStringLiteral("leer.dav")), QStringLiteral("message: Die SHOW enthält keine Seiten!")},
    };
    for (const auto& c : cases) {
        const QString out = path(QStringLiteral("aus"));
        const ProgramRun r = lumashow({QStringLiteral("--export"), out, c.show});
        EXPECT_EQ(r.exitCode, 1) << c.show.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(c.firstMessage)) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << "pages of a show that cannot be played";
    }

    const ProgramRun usage = lumashow({QStringLiteral("--export"), QStringLiteral(DEMO_SHOW)});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.startsWith(QStringLiteral("Aufruf: lumashow --export"))) << usage.err.toStdString();
    const ProgramRun tiny =
        lumashow({QStringLiteral("--export"), path(QStringLiteral("aus")), QStringLiteral("--screen"),
                  QStringLiteral("10x10"), QStringLiteral(DEMO_SHOW)});
    EXPECT_EQ(tiny.exitCode, 2);
    EXPECT_TRUE(tiny.err.startsWith(
        QStringLiteral("Ungültige Bildschirmgröße \"10x10\": Breite und Höhe von 100 bis 99999.\nAufruf:")))
        << tiny.err.toStdString();
}

// A show of pages whose directives and script draw over a grey picture;
// the line waits 5 s between its 40 dots and the script sets a 9 s delay,
// so an export that waited would not end in time.
TEST_F(ExportTest, PageScriptsDrawTheirLastPictureWithoutWaiting) {
    const QString folder = path(QStringLiteral("skript"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage grey(800, 600, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    for (const char* name : {"bild1.jpg", "bild2.jpg", "bild3.jpg"})
        ASSERT_TRUE(grey.save(folder + QLatin1Char('/') + QLatin1String(name), "JPG", 95));
    ASSERT_TRUE(platform::writeCp1252Lines(
        folder + QStringLiteral("/archiv.txt"),
        {QStringLiteral("bild1.jpg; Rahmen, rect, 6, 2, 100, 100, 300, 300"),
         QStringLiteral("bild2.jpg; Linie, line, 9, 1, 100, 300, 700, 300, 40, 5000"),
         QStringLiteral("bild3.jpg; Skript, anim")}));
    ASSERT_TRUE(
        platform::writeCp1252Lines(folder + QStringLiteral("/script.txt"),
                                   {QStringLiteral("#3"), QStringLiteral("time, 9000"),
                                    QStringLiteral("rect, 4, 0, 50, 50, 150, 150"), QStringLiteral("#4")}));
    QString message;
    const QString show = path(QStringLiteral("skript.dav"));
    ASSERT_TRUE(pack::createResourceFile(show, folder, message)) << message.toStdString();

    const ProgramRun r = lumashow({QStringLiteral("--export"), path(QStringLiteral("seiten")), show});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QDir out(path(QStringLiteral("seiten")));
    const QPoint at = runner::centred(QSize(800, 600), QSize(1280, 1024));
    const auto page = [&](int n) { return QImage(out.filePath(QStringLiteral("seite-00%1.png").arg(n))); };
    const QImage frame = page(1), line = page(2), script = page(3);
    EXPECT_PIXEL(frame, at.x() + 102, at.y() + 200, QColor(255, 0, 0), 40);
    EXPECT_PIXEL(frame, at.x() + 200, at.y() + 200, QColor(128, 128, 128), 12);
    // Every dot of the line, the last one included.
    EXPECT_PIXEL(line, at.x() + 115, at.y() + 300, QColor(255, 255, 0), 40);
    EXPECT_PIXEL(line, at.x() + 700, at.y() + 300, QColor(255, 255, 0), 40);
    EXPECT_PIXEL(line, at.x() + 400, at.y() + 330, QColor(128, 128, 128), 12);
    EXPECT_PIXEL(script, at.x() + 51, at.y() + 100, QColor(0, 0, 0), 40);
    EXPECT_PIXEL(script, at.x() + 100, at.y() + 100, QColor(128, 128, 128), 12);
}

// The chess demo's third page: the pieces of its figure list on the board
// picture, where the page before shows the initial position.
TEST_F(ExportTest, ChessPagesShowTheirFigureLists) {
    if (!QFileInfo::exists(QStringLiteral(CHESS_SHOW))) GTEST_SKIP() << "the chess demo show is not packed";
    const ProgramRun r =
        lumashow({QStringLiteral("--export"), path(QStringLiteral("schach")), QStringLiteral(CHESS_SHOW)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QDir out(path(QStringLiteral("schach")));
    const QImage initial(out.filePath(QStringLiteral("seite-002.png")));
    const QImage problem(out.filePath(QStringLiteral("seite-003.png")));
    const QSize board = QImage(QStringLiteral(CHESS_SHOW_FOLDER "/partie2.jpg")).size();
    ASSERT_TRUE(board.isValid());
    const QPoint at = runner::centred(board, QSize(1280, 1024));
    // The middle of a square, column a = 1, row 1 .. 8.
    const auto square = [&](const QImage& page, int column, int row) {
        return page.pixel(at.x() + 40 + 65 * (column - 1) + 32, at.y() + 56 + 65 * (8 - row) + 32);
    };
    // e2 and e4 are squares of one colour: a pawn on e2 at the start, both empty in the problem.
    EXPECT_NE(square(initial, 5, 2), square(initial, 5, 4));
    EXPECT_EQ(square(problem, 5, 2), square(problem, 5, 4));
    // c4 holds a bishop in the problem, which the initial position leaves empty.
    EXPECT_NE(square(problem, 3, 4), square(problem, 5, 4));
    EXPECT_EQ(square(initial, 3, 4), square(initial, 5, 4));
}

// A question show in extra mode: a page of plain gaps, a page whose script
// draws into the media picture panel, a "$" panel page and a "§" plotter page
// after it. What the window lays over each page is in the exported picture.
const QByteArray kQuestionText = "Die Hauptstadt hei\\'dft [Wien] und der Fluss [Donau].";
const QByteArray kRtfHead = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 ";

QString writeQuestionShow(const QString& folder, QString& message) {
    if (!QDir().mkpath(folder)) return {};
    QImage grey(800, 600, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    for (const char* name : {"bild1.jpg", "bild2.jpg", "bild3.jpg", "bild4.jpg"})
        if (!grey.save(folder + QLatin1Char('/') + QLatin1String(name), "JPG", 95)) return {};
    if (!platform::writeCp1252Lines(folder + QStringLiteral("/archiv.txt"),
                                    {"bild1.jpg; extra", "bild2.jpg", "bild3.jpg", "bild4.jpg"}))
        return {};
    QFile ask(folder + QStringLiteral("/asktext.rtf"));
    if (!ask.open(QIODevice::WriteOnly)) return {};
    ask.write(kRtfHead + "Fragen\\par\n#1\\par\n" + kQuestionText +
              "\\par\n#2\\par\nEin Dreieck @@\\par\n#3\\par\n$ Editor\\par\n5+3=\\par\n"
              "#4\\par\nPlotter \\'a7\\par\n<fun, 0, 5, x^2>\\par\n#0\\par}");
    ask.close();
    if (!platform::writeCp1252Lines(folder + QStringLiteral("/_2mskript.txt"),
                                    {"clr(0)", "kor(10,2)", "end."}))
        return {};
    const QString show = folder + QStringLiteral(".dav");
    return pack::createResourceFile(show, folder, message) ? show : QString();
}

TEST_F(ExportTest, QuestionPagesWithTheirFieldsPanelAndGraphs) {
    QString message;
    const QString show = writeQuestionShow(path(QStringLiteral("fragen")), message);
    ASSERT_FALSE(show.isEmpty()) << message.toStdString();
    const ProgramRun r = lumashow({QStringLiteral("--export"), path(QStringLiteral("seiten")), show});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QDir out(path(QStringLiteral("seiten")));
    const auto page = [&](int n) { return QImage(out.filePath(QStringLiteral("seite-00%1.png").arg(n))); };
    const QImage gaps = page(1), script = page(2), plotter = page(4);
    ASSERT_EQ(plotter.size(), QSize(1280, 1024));

    // The question text on the white page canvas, laid out as the overlay lays it out.
    const platform::ScreenInfo screen = platform::ScreenInfo::of(1280, 1024);
    const QSize canvas = runner::pageCanvasSize(screen.height);
    const QRect canvasRect(runner::centred(canvas, QSize(1280, 1024)), canvas);
    const runner::TestPanelLayout testPanel = runner::testPanelLayout(screen);
    const QSize testPanelSize(testPanel.panelWidth, testPanel.panelHeight);
    const QSize mediaPanel = runner::mediaPicturePanelRect(screen).size();
    const runner::quadrixpanel::QuestionPanelPlaces places =
        runner::quadrixpanel::placeQuestionPanels(canvasRect, testPanelSize, mediaPanel, screen.width);
    // The text keeps clear of the test panel, which the first question page put at the screen's left edge.
    const QRect overlay =
        runner::quadrixpanel::overlayBesideTestPanel(canvasRect, QRect(places.testPanel, testPanelSize));
    ASSERT_GT(overlay.left(), places.testPanel.x() + testPanelSize.width());
    QTextDocument text;
    ASSERT_TRUE(richtext::readRtf(kRtfHead + kQuestionText + "\\par}", text));
    text.setDocumentMargin(10);
    text.setTextWidth(overlay.width() - 2);
    const runner::testmode::GapLocation located = runner::testmode::locateGaps(text);
    ASSERT_EQ(located.gaps.size(), 2u);
    for (const runner::testmode::Gap& gap : located.gaps) {
        // The field in the info colour without a frame, the text around it white.
        const QRect field =
            runner::testmode::fieldForGap(gap, false).rect.translated(overlay.topLeft() + QPoint(1, 1));
        EXPECT_PIXEL(gaps, field.center().x(), field.center().y(), QColor(255, 255, 225), 4);
        EXPECT_PIXEL(gaps, field.left() + 1, field.top() + 1, QColor(255, 255, 225), 4);
        EXPECT_PIXEL(gaps, field.center().x(), field.bottom() + 4, QColor(Qt::white), 4);
    }

    // The script's drawing in the media picture panel, which the first question
    // page placed at the overlay's top right, 20 pixels above it.
    const QPoint media = places.mediaPanel;
    ASSERT_LT(media.y(), overlay.top());
    EXPECT_PIXEL(script, media.x() + 5, media.y() + 5, QColor(Qt::white), 4);
    EXPECT_PIXEL(gaps, media.x() + 5, media.y() + 5, QColor(Qt::black), 4) << "no graphic before its page";

    // The plotter page after the panel page: a plotter, not the panel again.
    // Its red parabola on -5 ... 5 in a picture of the panel's size less 20,
    // 10 pixels inside the white panel.
    const QSize size =
        mediaPanel.width() < 220 || mediaPanel.height() < 220 ? QSize(400, 400) : mediaPanel - QSize(20, 20);
    const QPoint picture = media + QPoint(10, 10);
    const auto graphPoint = [&](double x, double y) {
        return picture + QPoint(int(std::lround((5 + x) * size.width() / 10.0)),
                                int(std::lround(size.height() - (5 + y) * size.height() / 10.0)));
    };
    const auto redNear = [&](QPoint at) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb p = plotter.pixel(at.x() + dx, at.y() + dy);
                if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) return true;
            }
        return false;
    };
    for (const double x : {-2.0, -1.0, 1.5}) {
        EXPECT_TRUE(redNear(graphPoint(x, x * x))) << "the graph at x = " << x;
        EXPECT_FALSE(redNear(graphPoint(x, -2))) << "below the axis at x = " << x;
    }
}

// The question show, and the quiz demo with its exam mode, click page and gap
// pages: one PDF page per show page, whatever the pages ask.
TEST_F(ExportTest, TestShowHandoutsHaveOnePagePerShowPage) {
    if (QStringLiteral(PDFINFO_PROGRAM).isEmpty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    QString message;
    const QString questions = writeQuestionShow(path(QStringLiteral("fragen")), message);
    ASSERT_FALSE(questions.isEmpty()) << message.toStdString();
    const struct {
        QString show;
        int pages;
    } cases[] = {{questions, 4}, {QStringLiteral(QUIZ_SHOW), 5}};
    for (const auto& c : cases) {
        if (!QFileInfo::exists(c.show)) continue; // the quiz demo is not packed
        const QString pdf = path(QStringLiteral("handout.pdf"));
        QFile::remove(pdf);
        const ProgramRun r = lumashow({QStringLiteral("--export"), pdf, c.show});
        ASSERT_EQ(r.exitCode, 0) << c.show.toStdString() << ": " << r.err.toStdString();
        QProcess info;
        info.start(QStringLiteral(PDFINFO_PROGRAM), {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << c.show.toStdString() << ": " << text.toStdString();
    }
}

} // namespace
