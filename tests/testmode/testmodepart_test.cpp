// The test mode in the real main window, offscreen: the answer fields over
// their gaps in the overlay as the window lays it out, Enter between the
// fields, typing that stays an answer, "Bewerten", the word list, and the
// gap lock that ends with its page.

#include "tform1_testsupport.h"

#include "runner/packwindow.h"
#include "runner/pagedisplay.h"
#include "runner/showrunner.h"
#include "runner/testmode/testmodepart.h"
#include "support/quadrixsession.h"
#include "system/jpegdecoder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <functional>

namespace {

using tform1test::MainWindowTest;

class ShowFolderPackWindow : public runner::PackWindow {
public:
    ShowFolderPackWindow(QString folder, QStringList lines)
        : m_folder(std::move(folder)), m_lines(std::move(lines)) {}
    void extractShow() override {}
    bool extractFailed() const override { return false; }
    QString extractionFolder() const override { return m_folder; }
    QStringList archiveLines() const override { return m_lines; }

private:
    QString m_folder;
    QStringList m_lines;
};

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(TESTMODE_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray courierPage(const QByteArray& body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\pard\\f0\\fs28 " +
           body + "}";
}

class TestModeWindowTest : public MainWindowTest {
protected:
    // A show of picture pages, page n with the RTF text pages[n - 1] (none when empty).
    std::unique_ptr<runner::TForm1> startShow(const QList<QByteArray>& pages,
                                              const QByteArray& infoText = {}) {
        auto form = makeWindow(); // it makes the extraction folder
        const QString folder = extractionFolder();
        if (!infoText.isEmpty()) {
            QFile info(folder + QStringLiteral("/infotext.rtf"));
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
            info.write(infoText);
        }
        QStringList lines;
        for (int n = 1; n <= pages.size(); ++n) {
            QImage image(800, 600, QImage::Format_RGB32);
            image.fill(QColor(0, 120, 0));
            EXPECT_TRUE(
                platform::JpegDecoder().encodeFile(image, folder + QStringLiteral("/bild%1.jpg").arg(n)));
            if (!pages[n - 1].isEmpty()) {
                QFile rtf(folder + QStringLiteral("/text%1.rtf").arg(n));
                EXPECT_TRUE(rtf.open(QIODevice::WriteOnly));
                rtf.write(pages[n - 1]);
            }
            lines << QStringLiteral("bild%1.jpg").arg(n);
        }
        m_pack = std::make_unique<ShowFolderPackWindow>(folder, lines);
        form->setPackWindow(m_pack.get());
        form->show();
        form->startShow();
        EXPECT_TRUE(form->state().show.showRunning);
        return form;
    }
    static void click(runner::TForm1& form, const char* label) {
        QTest::mouseClick(form.Panel1->findChild<QLabel*>(QString::fromLatin1(label)), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static QList<QLineEdit*> visibleFields(const runner::TForm1& form) {
        QList<QLineEdit*> shown;
        for (QLineEdit* field : form.gapFields)
            if (field->isVisible()) shown << field;
        return shown;
    }
    // The caret rectangle at a document position, in the overlay's viewport.
    static QRect caret(QTextEdit& overlay, int position) {
        QTextCursor cursor(overlay.document());
        cursor.setPosition(position);
        return overlay.cursorRect(cursor);
    }

    std::unique_ptr<ShowFolderPackWindow> m_pack;
};

TEST_F(TestModeWindowTest, EachFieldLiesOverItsGapInTheOverlayAsShown) {
    for (const char* name :
         {"gaps-courier12.rtf", "gaps-courier20.rtf", "gaps-courier28.rtf", "gaps-arial12.rtf"}) {
        SCOPED_TRACE(name);
        auto form = startShow({fixture(QString::fromLatin1(name))});
        click(*form, "Label12"); // [T]
        ASSERT_TRUE(form->RichEdit2->isVisible());
        const QList<QLineEdit*> fields = visibleFields(*form);
        ASSERT_EQ(fields.size(), 3);
        const QString text = form->RichEdit2->document()->toPlainText();
        int from = 0;
        for (int k = 0; k < 3; ++k) {
            const int open = int(text.indexOf(QLatin1Char('['), from));
            const int close = int(text.indexOf(QLatin1Char(']'), open));
            from = close;
            const QRect first = caret(*form->RichEdit2, open + 1);
            const QRect end = caret(*form->RichEdit2, close);
            const QRect field = fields[k]->geometry();
            EXPECT_EQ(fields[k]->parentWidget(), form->RichEdit2->viewport());
            // Left within the per-font shift, one pixel down, over the text up to "]".
            EXPECT_LE(std::abs(field.left() - first.left()), 8) << k;
            EXPECT_EQ(field.top(), first.top() + 1) << k;
            EXPECT_GE(field.right(), end.left() - 3) << k;
            EXPECT_GE(field.height(), first.height() - 1) << k;
            EXPECT_TRUE(form->RichEdit2->viewport()->rect().contains(field)) << k;
            const QRect onWindow(fields[k]->mapTo(form.get(), QPoint(0, 0)), field.size());
            EXPECT_FALSE(onWindow.intersects(form->Panel6->geometry())) << k << " under the test panel";
        }
        // The test panel at the screen's left edge leaves the text's start uncovered.
        const QPoint textStart =
            form->RichEdit2->viewport()->mapTo(form.get(), caret(*form->RichEdit2, 0).topLeft());
        EXPECT_GT(textStart.x(), form->Panel6->geometry().right());
        EXPECT_EQ(QApplication::focusWidget(), fields[0]);
        EXPECT_TRUE(form->Panel6->isVisible());
        form.reset();
        m_pack.reset();
    }
}

TEST_F(TestModeWindowTest, TypingStaysInTheFieldsEnterMovesOnAndBewertenMarksThem) {
    auto form = startShow({courierPage(".Wo? [Wien] und [Donau] und [Bodensee]\\par "
                                       "W\\'f6rter: ((Rhein, Donau, Inn))\\par"),
                           QByteArray()});
    click(*form, "Label12");
    const QList<QLineEdit*> fields = visibleFields(*form);
    ASSERT_EQ(fields.size(), 3);
    ASSERT_EQ(QApplication::focusWidget(), fields[0]);

    // Keys of the show's commands ("#", "v", "'") typed into a field are answer text.
    QTest::keyClicks(fields[0], QStringLiteral("wien#v'"));
    EXPECT_EQ(fields[0]->text(), QStringLiteral("WIEN#V'")); // a "." page writes upper case
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->state().show.pageIndex, 0);
    EXPECT_TRUE(form->RichEdit2->isVisible());
    QTest::keyClick(fields[0], Qt::Key_Backspace);
    QTest::keyClick(fields[0], Qt::Key_Backspace);
    QTest::keyClick(fields[0], Qt::Key_Backspace);
    // "ß" grows to "SS" as it is typed; the letters after it stay behind it.
    QTest::keyClicks(fields[2], QStringLiteral("straße"));
    EXPECT_EQ(fields[2]->text(), QStringLiteral("STRASSE"));
    QTest::keyClick(fields[2], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fields[2], Qt::Key_Backspace);

    // Enter: the next field, after the last the first.
    QTest::keyClick(fields[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fields[1]);
    QTest::keyClicks(fields[1], QStringLiteral("inn"));
    QTest::keyClick(fields[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fields[2]);
    QTest::keyClick(fields[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fields[0]);

    // A word of the list, then a field: the word goes into the field.
    QTextEdit& overlay = *form->RichEdit2;
    const int donau = int(overlay.document()->toPlainText().lastIndexOf(QStringLiteral("Donau")));
    QTest::mouseClick(overlay.viewport(), Qt::LeftButton, {}, caret(overlay, donau + 2).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay.textCursor().selectedText(), QStringLiteral("Donau"));
    QTest::mouseClick(fields[1], Qt::LeftButton);
    EXPECT_EQ(fields[1]->text(), QStringLiteral("DONAU"));

    QTest::mouseClick(form->Button2, Qt::LeftButton); // "Bewerten"
    EXPECT_EQ(m_dialogs.messages(), QStringList{QStringLiteral("Richtige Antworten: 2 von 3")});
    EXPECT_EQ(fields[2]->text(), QStringLiteral("Bodensee")); // the expected answer of the empty field
    EXPECT_EQ(fields[2]->palette().color(QPalette::Base), QColor(220, 220, 220));
    EXPECT_EQ(fields[0]->palette().color(QPalette::Base), runner::infoColour());
    EXPECT_TRUE(form->Memo6->isReadOnly());
    EXPECT_EQ(form->Memo6->toPlainText().split(QLatin1Char('\n')).mid(0, 5),
              (QStringList{QStringLiteral("WIEN"), QStringLiteral("DONAU"), QStringLiteral("?"),
                           QStringLiteral("-------------------"), QStringLiteral("=> 2 von 3")}));
    EXPECT_TRUE(
        form->Memo9->toPlainText().endsWith(QStringLiteral("0. Aufgabe, Richtige Antworten: 2 von 3")));

    // The next page has no gaps: nothing of this page's test stays on it.
    click(*form, "Label4"); // [>]
    EXPECT_EQ(form->state().show.pageIndex, 1);
    EXPECT_TRUE(visibleFields(*form).isEmpty());
    EXPECT_FALSE(form->Panel6->isVisible());
    EXPECT_FALSE(form->state().page.gapTextOnPage);
}

TEST_F(TestModeWindowTest, RepeatingAComputingPageAsksItAfresh) {
    auto form = startShow({courierPage("+0 [A, 3, 4, 0] mal 2 = [B, A*2]\\par"), QByteArray()});
    click(*form, "Label12"); // [T]
    QList<QLineEdit*> fields = visibleFields(*form);
    ASSERT_EQ(fields.size(), 1);
    QTest::keyClicks(fields[0], QStringLiteral("6"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(m_dialogs.messages().value(0), QStringLiteral("Richtige Antworten: 1 von 1"));

    click(*form, "Label8"); // [W]
    fields = visibleFields(*form);
    ASSERT_EQ(fields.size(), 1);
    EXPECT_TRUE(fields[0]->text().isEmpty());
    EXPECT_TRUE(form->state().page.gapTextOnPage);
    // The first answer is not counted a second time.
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(m_dialogs.messages().value(1), QStringLiteral("Richtige Antworten: 0 von 1"));

    // Each evaluated asking stays counted; one left unanswered for a fresh one is not.
    const auto& counters = form->showRunner().testMode().engine().counters();
    EXPECT_EQ(counters.gapAnswersTotal, 2);
    click(*form, "Label8"); // [W]
    click(*form, "Label8"); // [W] again, without "Bewerten"
    EXPECT_EQ(counters.gapAnswersTotal, 3);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(counters.gapAnswersTotal, 3);
    EXPECT_EQ(m_dialogs.messages().value(2), QStringLiteral("Richtige Antworten: 0 von 1"));
}

TEST_F(TestModeWindowTest, RefusedPageStepsKeepTheTextAndItsAnswers) {
    auto form = startShow({courierPage(".Wo? [Wien]\\par"), QByteArray()});
    click(*form, "Label12"); // [T]
    ASSERT_EQ(visibleFields(*form).size(), 1);
    QTest::keyClicks(visibleFields(*form)[0], QStringLiteral("wien"));
    click(*form, "Label5");  // [<]
    click(*form, "Label26"); // [G]
    EXPECT_EQ(m_dialogs.messages(),
              (QStringList{QStringLiteral("Funktion gesperrt !"), QStringLiteral("Funktion gesperrt !")}));
    ASSERT_EQ(visibleFields(*form).size(), 1);
    EXPECT_EQ(visibleFields(*form)[0]->text(), QStringLiteral("WIEN"));
    EXPECT_TRUE(form->Panel6->isVisible());
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(m_dialogs.messages().value(2), QStringLiteral("Richtige Antworten: 1 von 1"));
}

TEST_F(TestModeWindowTest, AQuestionPageBuiltAgainInExtraModeCountsItsGapsOnce) {
    // [>] onto a question page that is shown in extra mode at once: the show then switches
    // into extra mode there and builds the page again, with new numbers.
    headless::QuadrixSession quadrix;
    auto form = makeWindow();
    form->quadrixSession = &quadrix.session;
    const QString folder = extractionFolder();
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(0, 120, 0));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(platform::JpegDecoder().encodeFile(image, folder + QStringLiteral("/bild%1.jpg").arg(n)));
    QFile ask(folder + QStringLiteral("/asktext.rtf"));
    ASSERT_TRUE(ask.open(QIODevice::WriteOnly));
    ask.write(
        "{\\rtf1\\ansi Fragen ~\\par #1\\par +0 Zahl [A, 3, 9, 0], doppelt [B, A*2] @\\par #2\\par Ende\\par "
        "#0\\par}");
    ask.close();
    m_pack = std::make_unique<ShowFolderPackWindow>(
        folder, QStringList{QStringLiteral("bild1.jpg"), QStringLiteral("bild2.jpg; Frage, extra"),
                            QStringLiteral("bild3.jpg")});
    form->setPackWindow(m_pack.get());
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.askShow());
    click(*form, "Label4"); // [>]
    ASSERT_TRUE(form->state().run.extraSwitchDone);
    ASSERT_EQ(visibleFields(*form).size(), 1);
    EXPECT_EQ(form->showRunner().testMode().engine().counters().gapAnswersTotal, 1);
    // [W] asks it afresh in place of the unanswered one.
    click(*form, "Label8");
    ASSERT_EQ(visibleFields(*form).size(), 1);
    EXPECT_EQ(form->showRunner().testMode().engine().counters().gapAnswersTotal, 1);
}

TEST_F(TestModeWindowTest, APageBuiltAgainInPlaceKeepsItsGapTest) {
    // Ways to build the shown page again without a fresh test: before [T] or after "Bewerten".
    struct Case {
        const char* name;
        QStringList answers;
        std::function<void(runner::TForm1&)> beforeText, afterEvaluation;
    };
    const auto none = [](runner::TForm1&) {};
    const std::vector<Case> cases = {
        {"F11, F1: a new picture format",
         {QStringLiteral("1")},
         none,
         [](runner::TForm1& form) {
             form.FormKeyUp(Qt::Key_F11, Qt::NoModifier);
             form.FormKeyUp(Qt::Key_F1, Qt::NoModifier);
         }},
        {"F11, Shift+F2: a new transition",
         {QStringLiteral("0"), QStringLiteral("9")},
         none,
         [](runner::TForm1& form) {
             form.FormKeyUp(Qt::Key_F11, Qt::NoModifier);
             form.FormKeyUp(Qt::Key_F2, Qt::ShiftModifier);
         }},
        {"[T] on a zoomed page", {}, [](runner::TForm1& form) { form.state().page.zoomFactor = 2.0; }, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.clear();
        auto form = startShow({courierPage("Wo? [Wien] und [Donau]\\par"), QByteArray()});
        const auto& counters = form->showRunner().testMode().engine().counters();
        c.beforeText(*form);
        click(*form, "Label12"); // [T]
        ASSERT_EQ(visibleFields(*form).size(), 2);
        QTest::keyClicks(visibleFields(*form)[0], QStringLiteral("Wien"));
        QTest::mouseClick(form->Button2, Qt::LeftButton); // "Bewerten"
        m_dialogs.setAnswers(c.answers);
        c.afterEvaluation(*form);

        const QList<QLineEdit*> fields = visibleFields(*form);
        ASSERT_EQ(fields.size(), 2);
        EXPECT_TRUE(form->RichEdit2->isVisible());
        EXPECT_EQ(fields[0]->text(), QStringLiteral("Wien"));
        EXPECT_TRUE(form->state().page.gapTextOnPage); // the page stays locked
        EXPECT_EQ(counters.gapAnswersTotal, 2);        // its gaps are counted once
        // [W] may not ask plain gaps again, and the answers are not counted a second time.
        click(*form, "Label8");
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_EQ(
            m_dialogs.messages(),
            (QStringList{QStringLiteral("Richtige Antworten: 1 von 2"), QStringLiteral("Funktion gesperrt !"),
                         QStringLiteral("Eine neue Bewertung ist NICHT möglich !")}));
        EXPECT_EQ(counters.gapAnswersCorrect, 1);
        form.reset();
        m_pack.reset();
    }
}

TEST_F(TestModeWindowTest, AnInfoTextShownInPlaceOfAGapTextTakesItsFieldsAlong) {
    auto form = startShow({courierPage("Wo? [Wien] und [Donau]\\par"), QByteArray()},
                          courierPage("#01\\par Hinweis zur Seite\\par #02\\par"));
    click(*form, "Label12"); // [T]: the info text of the page takes the overlay
    EXPECT_TRUE(form->RichEdit2->toPlainText().contains(QStringLiteral("Hinweis zur Seite")));
    EXPECT_TRUE(visibleFields(*form).isEmpty());
    EXPECT_FALSE(form->Panel6->isVisible());
    EXPECT_FALSE(form->state().page.gapTextOnPage);
    EXPECT_EQ(form->showRunner().testMode().engine().counters().gapAnswersTotal, 0);
    click(*form, "Label12"); // and [T] takes it away again
    EXPECT_FALSE(form->RichEdit2->isVisible());
}

} // namespace
