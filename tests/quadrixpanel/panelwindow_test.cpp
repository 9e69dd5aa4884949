// The QUADRIX part in the real main window, offscreen: a text page whose
// first line has "$" becomes the panel, F1 writes the result of the caret
// line, F11 runs the panel's script and its picture appears in the media
// picture panel, F10 hides the panel until [W] gives its text back.

#include "../runner/tform1_testsupport.h"

#include "runner/packwindow.h"
#include "runner/quadrixpanel/quadrixpanelpart.h"
#include "runner/showrunner.h"
#include "support/quadrixsession.h"
#include "system/jpegdecoder.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <cmath>

namespace {

using tform1test::MainWindowTest;

class FolderPack : public runner::PackWindow {
public:
    FolderPack(QString folder, QStringList lines) : m_folder(std::move(folder)), m_lines(std::move(lines)) {}
    void extractShow() override {}
    bool extractFailed() const override { return false; }
    QString extractionFolder() const override { return m_folder; }
    QStringList archiveLines() const override { return m_lines; }

private:
    QString m_folder;
    QStringList m_lines;
};

QLabel* label(runner::TForm1& form, const char* name) {
    return form.Panel1->findChild<QLabel*>(QString::fromLatin1(name));
}

void release(QWidget* w, Qt::Key key) {
    QTest::keyPress(w, key);
    QTest::keyRelease(w, key);
}

TEST_F(MainWindowTest, PanelPageEvaluatesRunsAndRestores) {
    headless::QuadrixSession quadrix;
    auto form = makeWindow();
    form->quadrixSession = &quadrix.session;
    const QString folder = extractionFolder();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(platform::JpegDecoder().encodeFile(picture, folder + QStringLiteral("/a.jpg")));
    QFile text(folder + QStringLiteral("/a.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("$ QUADRIX\r\n3 * 4 =\r\nbegin\r\nkor(5,1)\r\nM(0,0)\r\nkrs(M,2)\r\nend.\r\n");
    text.close();
    FolderPack pack(folder, {QStringLiteral("a.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);
    // The help is the command list of the docs, without its Markdown marks.
    const QString help = form->Memo7->toPlainText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("QUADRIX - die Befehle\n"))) << help.left(40).toStdString();
    EXPECT_FALSE(help.contains(QStringLiteral("```")));
    EXPECT_TRUE(help.contains(QStringLiteral("== Zeichenfläche ==")));

    QTest::mouseClick(label(*form, "Label12"), Qt::LeftButton); // [T]: the text, and with "$" the panel
    ASSERT_TRUE(form->state().page.quadrixPanel);
    QTextEdit* panel = form->RichEdit2;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isReadOnly());
    EXPECT_EQ(panel->document()->firstBlock().text(), QStringLiteral("3 * 4 =")) << "the \"$\" line goes";

    panel->setFocus();
    panel->setTextCursor(QTextCursor(panel->document()->firstBlock()));
    release(panel, Qt::Key_F1);
    EXPECT_EQ(panel->document()->firstBlock().text(), QStringLiteral("3*4 = 12.00"));
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << "F1 on the panel is not the window's F1";

    release(panel, Qt::Key_F11);
    ASSERT_TRUE(form->Panel7->isVisible()) << "the run's picture shows in the media picture panel";
    const QImage shown = form->Image5->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // The circle of radius 2 about the centre on -5 .. 5: its rightmost point is black.
    const int w = shown.width();
    const QPoint onCircle(w / 2 + 2 * w / 10, shown.height() / 2);
    bool dark = false;
    for (int dx = -2; dx <= 2; ++dx)
        dark = dark || qGray(shown.pixel(onCircle.x() + dx, onCircle.y() - 5)) < 128 ||
               qGray(shown.pixel(onCircle.x() + dx, onCircle.y() + 5)) < 128;
    EXPECT_TRUE(dark) << "no circle line near " << onCircle.x();
    // F4 hides the graphic and shows it again, with the drawing of the run.
    release(panel, Qt::Key_F4);
    EXPECT_FALSE(form->Panel7->isVisible());
    release(panel, Qt::Key_F4);
    ASSERT_TRUE(form->Panel7->isVisible()) << "a second F4 shows the graphic again";
    EXPECT_EQ(form->Image5->pixmap().toImage(), shown);

    const QStringList before = form->RichEdit2->toPlainText().split(QLatin1Char('\n'));
    release(panel, Qt::Key_F10);
    EXPECT_TRUE(form->state().page.quadrixPanelRestorePending);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(quadrix.dialogs.messages().contains(QStringLiteral("Schalter [<W>] anklicken!")));
    QTest::mouseClick(label(*form, "Label8"), Qt::LeftButton); // [W]
    EXPECT_FALSE(form->state().page.quadrixPanelRestorePending);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->toPlainText().split(QLatin1Char('\n')).first(), before.first().trimmed());

    // The restored panel has the keys again: F9 loads demo script 17.
    QWidget* focus = form->focusWidget();
    ASSERT_EQ(focus, panel);
    quadrix.dialogs.addAnswer(QStringLiteral("17"));
    release(focus, Qt::Key_F9);
    EXPECT_EQ(panel->document()->firstBlock().text(), QStringLiteral("// Rechtwinkelige Dreiecke"));
}

// Widgets later in their parent's child list are painted over earlier ones.
bool inFrontOf(QWidget* front, QWidget* back) {
    const QObjectList& order = front->parentWidget()->children();
    return order.indexOf(front) > order.indexOf(back);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The pause box of the script as a real window: what Image5 shows while it is open.
class WindowPause : public quadrix::ScriptedScriptDialogs {
public:
    WindowPause(platform::ScriptedDialogs& dialogs, QLabel* graphic)
        : quadrix::ScriptedScriptDialogs(dialogs), m_graphic(graphic) {}
    bool pause(const QString&) override {
        QWidget box;
        box.show();
        shownAtPause = m_graphic->pixmap().toImage();
        return false;
    }
    QImage shownAtPause;

private:
    QLabel* m_graphic;
};

bool darkNear(const QImage& picture, QPoint at) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (picture.valid(at + QPoint(dx, dy)) && qGray(picture.pixel(at + QPoint(dx, dy))) < 128)
                return true;
    return false;
}

TEST_F(MainWindowTest, PanelEndsWithItsPageAndItsPausesShowTheDrawingSoFar) {
    headless::QuadrixSession quadrix;
    auto form = makeWindow();
    WindowPause pauses(quadrix.dialogs, form->Image5);
    quadrix::Session session{quadrix.state, quadrix.variables,  quadrix.area, quadrix.dialogs, quadrix.keys,
                             pauses,        &quadrix.dispatcher};
    form->quadrixSession = &session;
    const QString folder = extractionFolder();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const char* name : {"/a.jpg", "/b.jpg"})
        ASSERT_TRUE(platform::JpegDecoder().encodeFile(picture, folder + QLatin1String(name)));
    // The circle comes after the last mirror of the picture (kor), before the pause.
    writeFile(folder + QStringLiteral("/a.txt"),
              "$ QUADRIX\r\nbegin\r\nkor(5,1)\r\nM(0,0)\r\nkrs(M,2)\r\npause(Weiter)\r\nend.\r\n");
    writeFile(folder + QStringLiteral("/b.txt"), "Nur Text\r\n");
    FolderPack pack(folder, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();

    QTest::mouseClick(label(*form, "Label12"), Qt::LeftButton); // [T]: the panel
    ASSERT_TRUE(form->state().page.quadrixPanel);
    QTextEdit* panel = form->RichEdit2;
    panel->setFocus();
    release(panel, Qt::Key_F11);
    const QImage atPause = pauses.shownAtPause;
    ASSERT_FALSE(atPause.isNull()) << "the script did not pause";
    const int w = atPause.width(), h = atPause.height();
    EXPECT_TRUE(darkNear(atPause, QPoint(w / 2 + 2 * w / 10, h / 2 - 5)))
        << "the circle is missing at the pause";

    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton); // [>]
    EXPECT_EQ(form->state().show.pageIndex, 1);
    EXPECT_FALSE(form->state().page.quadrixPanel) << "the panel ends with its page";
    QTest::mouseClick(label(*form, "Label12"), Qt::LeftButton); // [T] on the next page
    EXPECT_EQ(form->RichEdit2->toPlainText().trimmed(), QStringLiteral("Nur Text"));
    EXPECT_TRUE(form->RichEdit2->isReadOnly());
    const int before = int(m_dialogs.messages().size());
    QTest::mouseClick(label(*form, "Label12"), Qt::LeftButton); // [T] off
    QTest::mouseClick(label(*form, "Label8"), Qt::LeftButton);  // [W] repeats the page, no panel holds it
    EXPECT_EQ(int(m_dialogs.messages().size()), before)
        << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
}

// A question show of three question pages: a script page whose script draws a circle,
// a result page naming the term its script set, and a plotter page.
TEST_F(MainWindowTest, QuestionPagesShowTheirScriptsAndThePlotterDraws) {
    // The program's variables, which the page's gaps share with its script.
    headless::QuadrixSession quadrix(headless::QuadrixSessionOptions{.programState = true});
    auto form = makeWindow();
    form->quadrixSession = &quadrix.session;
    const QString folder = extractionFolder();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const char* name : {"/f0.jpg", "/f1.jpg", "/f2.jpg", "/f3.jpg"})
        ASSERT_TRUE(platform::JpegDecoder().encodeFile(picture, folder + QLatin1String(name)));
    writeFile(folder + QStringLiteral("/asktext.rtf"),
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Fragen ~\\par\n"
              "#1\\par\nDer Kreis @@ ist [rund]\\par\n"
              "#2\\par\n+2 Der Term ist f = [funtex1]. @@@ Wert [z]\\par\n"
              "Ein langer Satz, damit das Feld rechts unter der Grafik stehen kann: Antwort [y, z+1]\\par\n"
              "#3\\par\n\xa7 Plotter\\par\n<fun,0,5,x^2>\\par\nEnde\\par\n"
              "#0\\par}");
    writeFile(folder + QStringLiteral("/_2mskript.txt"),
              "begin\r\nkor(5,1)\r\nM(0,0)\r\nkrs(M,2)\r\nend.\r\n");
    writeFile(folder + QStringLiteral("/_3mskript.txt"),
              "begin\r\nsetfun1(x^2-1)\r\nfun(funtex1)\r\n.z = 7\r\nend.\r\n");
    // The first page of a question show is its title; the questions follow.
    FolderPack pack(folder, {QStringLiteral("f0.jpg"), QStringLiteral("f1.jpg; Kreis, extra"),
                             QStringLiteral("f2.jpg"), QStringLiteral("f3.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton);
    ASSERT_TRUE(form->state().page.quadrixPage);

    // The script page: the circle of the script, not the page picture, over the question text.
    ASSERT_TRUE(form->Panel7->isVisible());
    EXPECT_TRUE(inFrontOf(form->Panel7, form->RichEdit2)) << "the picture stands over the text's right edge";
    // On a 4:3 screen the test panel covers the text's left edge, where the gap field lies.
    QLineEdit* field = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_TRUE(field && field->isVisible());
    const QRect fieldOnScreen(field->mapTo(form.get(), QPoint(0, 0)), field->size());
    EXPECT_FALSE(fieldOnScreen.intersects(form->Panel6->geometry()))
        << "the gap field hides behind the test panel";
    EXPECT_GT(form->RichEdit2->x(), form->Panel6->geometry().right())
        << "the text starts right of the test panel";
    // Placed beside the text, the test panel reaches down over the navigator's page counter.
    const QPoint counter = form->Label11->mapTo(form.get(), form->Label11->rect().center());
    ASSERT_TRUE(form->Panel6->geometry().contains(counter));
    QWidget* atCounter = form->childAt(counter);
    EXPECT_TRUE(atCounter == form->Panel1 || form->Panel1->isAncestorOf(atCounter))
        << "the test panel hides the page counter";
    EXPECT_TRUE(form->RichEdit2->toPlainText().startsWith(QStringLiteral("Der Kreis")));
    const QImage circle = form->Image5->pixmap().toImage();
    ASSERT_GT(circle.width(), 100);
    const int w = circle.width(), h = circle.height();
    EXPECT_EQ(circle.pixel(w / 4, h / 4), qRgb(255, 255, 255)) << "white, not the green page picture";
    bool dark = false;
    for (int dx = -2; dx <= 2; ++dx)
        dark = dark || qGray(circle.pixel(w / 2 + 2 * w / 10 + dx, h / 2 - 5)) < 128;
    EXPECT_TRUE(dark) << "no circle line where radius 2 of -5 .. 5 lies";
    EXPECT_GE(form->Panel7->x(), 0);
    EXPECT_LE(form->Panel7->geometry().right(), 1023) << "the drawing stays on the screen";

    // The result page fills in the term its script set.
    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton);
    EXPECT_TRUE(form->state().page.quadrixResultPage)
        << form->state().show.pageIndex << " " << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form->RichEdit2->toPlainText().contains(QStringLiteral("f = x^2-1.")))
        << form->RichEdit2->toPlainText().toStdString();
    // A value on a result page has the page's decimals ("+2").
    EXPECT_TRUE(form->RichEdit2->toPlainText().contains(QStringLiteral("Wert 7.00")))
        << form->RichEdit2->toPlainText().toStdString();
    // The figure over the text's right part leaves the answer field there uncovered.
    QLineEdit* answer = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_TRUE(answer && answer->isVisible());
    const QRect answerOnScreen(answer->mapTo(form.get(), QPoint(0, 0)), answer->size());
    EXPECT_GT(answerOnScreen.left(), form->Panel7->x()) << "the field lies in the figure's columns";
    EXPECT_FALSE(answerOnScreen.intersects(form->Panel7->geometry())) << "the figure hides the answer field";

    // The plotter page: a click on the line draws the red parabola on -5 .. 5.
    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton);
    QTextEdit* overlay = form->RichEdit2;
    const QTextCursor line = overlay->document()->find(QStringLiteral("<fun"));
    ASSERT_FALSE(line.isNull()) << overlay->toPlainText().toStdString();
    const QPoint at = overlay->cursorRect(line).center();
    QTest::mouseClick(overlay->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(form->state().page.plotterActive);
    ASSERT_TRUE(form->Panel7->isVisible());
    const QImage plot = form->Image5->pixmap().toImage();
    const int pw = plot.width(), ph = plot.height();
    // x = 2, y = 4 on -5 .. 5.
    const QPoint onGraph(int(std::lround((5 + 2) * pw / 10.0)), int(std::lround(ph - (5 + 4) * ph / 10.0)));
    bool red = false;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = plot.pixelColor(onGraph + QPoint(dx, dy));
            red = red || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
        }
    EXPECT_TRUE(red) << "no red graph near " << onGraph.x() << "," << onGraph.y();

    // The right button tells the point's coordinates on the diagram's -5 .. 5.
    const QPoint click(pw * 3 / 4, ph / 4);
    QTest::mouseClick(form->Image5, Qt::RightButton, {}, click);
    ASSERT_FALSE(m_dialogs.messages().isEmpty());
    const double x = (10.0 * click.x() - 5.0 * pw) / pw, y = (5.0 * ph - 10.0 * click.y()) / ph;
    EXPECT_EQ(m_dialogs.messages().last(),
              QString::number(x, 'f', 2) + QStringLiteral(" / ") + QString::number(y, 'f', 2));
    EXPECT_NEAR(x, 2.5, 0.05);
}

// Ctrl+F11 grows the question text. A question page with a script still puts its gap
// fields over their gaps: the page was laid out in the overlay's old, small box.
TEST_F(MainWindowTest, LargerQuestionTextKeepsTheGapFieldsOverTheirGaps) {
    headless::QuadrixSession quadrix(headless::QuadrixSessionOptions{.programState = true});
    auto form = makeWindow();
    form->quadrixSession = &quadrix.session;
    const QString folder = extractionFolder();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const char* name : {"/f0.jpg", "/f1.jpg", "/f2.jpg"})
        ASSERT_TRUE(platform::JpegDecoder().encodeFile(picture, folder + QLatin1String(name)));
    writeFile(
        folder + QStringLiteral("/asktext.rtf"),
        R"RTF({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red200\green0\blue0;\red0\green0\blue160;}
\pard\ql\f0\fs28\b0\cf0 Dreiecke und Funktionen ~\par
#1\par
\pard\ql\f0\fs40\b\cf1 +1  Der Satz des Pythagoras @@\par
\pard\ql\f0\fs28\b0\cf0 \par
\pard\ql\f0\fs28\b0\cf0 Ein rechtwinkeliges Dreieck hat die Katheten a = [a, 3, 10, 0] cm und b = [b, 3, 10, 0] cm.\par
\pard\ql\f0\fs28\b0\cf0 Die Grafik zeigt das Dreieck mit diesen Seiten.\par
\pard\ql\f0\fs28\b0\cf0 \par
\pard\ql\f0\fs28\b0\cf0 Wie lang ist die Hypotenuse c? Runde auf eine Dezimale.\par
\pard\ql\f0\fs28\b0\cf0 c = [c, sqrt(a^2 + b^2)] cm\par
\pard\ql\f0\fs28\b0\cf0 \par
\pard\ql\f0\fs28\b0\cf0 Trage die L\'e4nge ein und klicke auf \'84Bewerten\'93.\par
#0\par})RTF");
    writeFile(folder + QStringLiteral("/_2mskript.txt"), "begin\r\nkor(10,1)\r\nend.\r\n");
    writeFile(folder + QStringLiteral("/titel.txt"), "#1\r\nRechnen\r\nKlasse 8\r\n#\r\n");
    FolderPack pack(folder, {QStringLiteral("titel1.jpg; 1, 24"), QStringLiteral("f1.jpg; Rechnen, extra"),
                             QStringLiteral("f2.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    m_dialogs.addAnswer(QStringLiteral("4"));
    form->FormKeyUp(Qt::Key_F11, Qt::ControlModifier);
    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton);
    ASSERT_TRUE(form->state().page.quadrixScriptPage);
    QLineEdit* field = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_TRUE(field && field->isVisible());
    QTextEdit* overlay = form->RichEdit2;
    const QTextCursor gap = overlay->document()->find(QStringLiteral("["));
    ASSERT_FALSE(gap.isNull());
    const QRect gapOnScreen(overlay->viewport()->mapTo(form.get(), overlay->cursorRect(gap).topLeft()),
                            overlay->cursorRect(gap).size());
    const QRect fieldOnScreen(field->mapTo(form.get(), QPoint(0, 0)), field->size());
    EXPECT_LE(std::abs(fieldOnScreen.center().y() - gapOnScreen.center().y()), gapOnScreen.height())
        << "field at " << fieldOnScreen.y() << ", its gap at " << gapOnScreen.y();
}

} // namespace
