// The test mode over a show: gap pages with "Bewerten", computing pages,
// word lists and the calculator, graphic clicks and the result of a show.

#include "fakehost.h"

#include "support/headlessapp.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace runner::testmode;
using testmodetest::FakeHost;
using testmodetest::loadPage;
using testmodetest::rtfPage;

namespace {

struct Session {
    FakeHost host;
    expression::VariableTable variables;
    // Keeps references to host and variables, so it has to be declared after them.
    TestMode mode{host, variables};
    QTextDocument page;

    Session() {
        headless::guiApplication();
        mode.startProtocol(QStringLiteral("lumashow"), QStringLiteral("01.02.2024 08:00:00"));
        mode.startShow();
        host.showFacts.askShow = true;
        host.showFacts.pageIndex = 3;
    }
    // Forgets the host's earlier calls, so that calls lists just those for this page. Messages,
    // flags and counters are kept on purpose: tests that open several pages in one session depend
    // on them.
    GapPage open(const QByteArray& body) {
        loadPage(page, rtfPage(body));
        host.calls.clear();
        return mode.prepareGapTest(page);
    }
    // Fills the fields from the first one on; fields beyond the given texts keep what they had.
    void answer(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            mode.setFieldText(i, texts[i]);
    }
    QStringList messages() const { return host.scripted.messages(); }
};

TEST(PlainGaps, BewertenComparesMarksAndWritesTheProtocolLine) {
    // The leading dot makes the comparison ignore case. Without it, "wien" is wrong and only "Rom"
    // counts, hence 1 of 2. A star after an expected answer marks it as answered rightly, and the
    // blanks in "[ Rom ]" do not belong to the answer.
    const struct {
        QByteArray body;
        QString message;
        QStringList expectedLines;
    } cases[] = {
        {"Hauptst\\'e4dte: [Wien] und [ Rom ].",
         QStringLiteral("Richtige Antworten: 1 von 2"),
         {QStringLiteral("> Wien"), QStringLiteral("> Rom *")}},
        {".Hauptst\\'e4dte: [Wien] und [ Rom ].",
         QStringLiteral("Richtige Antworten: 2 von 2"),
         {QStringLiteral("> Wien *"), QStringLiteral("> Rom *")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        Session s;
        ASSERT_EQ(s.open(c.body), GapPage::Gaps);
        // The page is covered while the fields are set up and uncovered as the last step, so the
        // order of the calls matters and not only their presence.
        EXPECT_EQ(s.host.calls, QStringList({"scrollbars 0", "cover 1", "panel 1", "cover 0"}));
        EXPECT_TRUE(s.host.flags.gapTestActive && s.host.flags.gapTextOnPage && s.host.flags.settingsLocked);
        EXPECT_EQ(s.mode.fields()[0].upperCaseInput, c.body.startsWith('.'));
        EXPECT_TRUE(s.mode.fields()[1].visible);
        EXPECT_FALSE(s.mode.fields()[2].visible);
        EXPECT_EQ(s.mode.counters().gapAnswersTotal, 2);
        s.answer({QStringLiteral(" wien "), QStringLiteral("rom")});
        // On the page that heeds case, the second answer is typed again with its capital, so that
        // exactly one of the two is right.
        if (!c.body.startsWith('.')) s.mode.setFieldText(1, QStringLiteral("Rom"));
        s.mode.evaluateGaps();
        EXPECT_EQ(s.messages(), QStringList{c.message});
        // The fake host notes how many messages had been shown when the marks were drawn. Zero
        // proves that they are on the page before the message with the count appears.
        EXPECT_EQ(s.host.calls.last(), QStringLiteral("marks after 0 messages")); // marked before the count
        EXPECT_EQ(s.mode.protocol().last(), QStringLiteral("3. Aufgabe, ") + c.message);
        const QStringList answers{QStringLiteral("wien"),
                                  c.body.startsWith('.') ? QStringLiteral("rom") : QStringLiteral("Rom")};
        // "Richtige Antworten: " is 20 characters long, so mid(20) leaves "1 von 2". The list
        // holds the typed answers without outer blanks, then the count between two rules, then the
        // expected answers.
        const QStringList memo =
            answers + QStringList{"-------------------", "=> " + c.message.mid(20), "-------------------"} +
            c.expectedLines;
        EXPECT_EQ(s.mode.answerList(), memo);
        EXPECT_TRUE(s.mode.answerListReadOnly());
        EXPECT_TRUE(s.host.flags.evaluated);
    }
    // The wrong field shows the expected answer on light grey; a right one stays.
    Session s;
    s.open("[Wien] und [Rom]");
    s.answer({QStringLiteral("Graz"), QStringLiteral("Rom")});
    s.mode.evaluateGaps();
    EXPECT_EQ(s.mode.fields()[0].text, QStringLiteral("Wien"));
    EXPECT_EQ(s.mode.fields()[0].background, QColor(220, 220, 220));
    EXPECT_EQ(s.mode.fields()[1].text, QStringLiteral("Rom"));
    EXPECT_EQ(s.mode.fields()[1].background, QColor(255, 255, 225));
}

TEST(PlainGaps, BewertenTwiceAndRepeatingThePage) {
    Session s;
    s.open("[a] [b] [c]");
    s.mode.evaluateGaps(); // empty fields count as "?"
    EXPECT_EQ(s.mode.answerList().mid(0, 3), QStringList({"?", "?", "?"}));
    s.mode.evaluateGaps();
    EXPECT_EQ(s.messages(),
              QStringList({"Richtige Antworten: 0 von 3", "Eine neue Bewertung ist NICHT möglich !"}));
    // Four lines from the program's start and one for this page. The refused second evaluation
    // adds none.
    EXPECT_EQ(s.mode.protocol().size(), 5);
    // Shown again while still evaluated: the gaps do not count twice.
    s.open("[a] [b] [c]");
    EXPECT_EQ(s.mode.counters().gapAnswersTotal, 3);
    // Paging clears "evaluated": the next time they count again.
    s.host.flags.evaluated = false;
    s.open("[a] [b] [c]");
    EXPECT_EQ(s.mode.counters().gapAnswersTotal, 6);
    // The next show (after Esc) has a protocol of its own: the program's first lines only.
    s.mode.startShow();
    EXPECT_EQ(s.mode.protocol(), QStringList({" ", "lumashow", "01.02.2024 08:00:00", " "}));
}

TEST(GapPages, ABuildAgainTakesBackOnlyThisPagesUnansweredGaps) {
    Session s;
    s.open("[a] [b]");              // page index 3
    s.host.showFacts.pageIndex = 4; // the next page prepared nothing
    // The gaps were counted for page index 3, so taking them back at index 4 must change nothing.
    s.mode.uncountPageGaps();
    EXPECT_EQ(s.mode.counters().gapAnswersTotal, 2);
    s.host.showFacts.pageIndex = 3;
    // The page was not evaluated, so opening it again counts its two gaps once more and the total
    // goes from 2 to 4. The first call below takes them back to 2, and the second finds nothing
    // left to take.
    s.open("[a] [b]");
    s.mode.uncountPageGaps();
    s.mode.uncountPageGaps(); // once only
    EXPECT_EQ(s.mode.counters().gapAnswersTotal, 2);
    s.open("[a] [b]");
    EXPECT_EQ(s.mode.counters().gapAnswersTotal, 4);
}

TEST(GapPages, PagesWithoutATest) {
    // The markers win over a valid gap: "[a]" yields neither a field nor a count here. The plotter
    // page is the one that asks nothing of the host, so its call is empty.
    const struct {
        QByteArray body;
        GapPage kind;
        QString call;
    } cases[] = {
        {"Kein Test ~ [a]", GapPage::NoTest, QStringLiteral("panel 0")},
        {"$ QUADRIX [a]", GapPage::QuadrixPanel, QStringLiteral("panel 0")},
        {"Nur Text", GapPage::NoGaps, QStringLiteral("scrollbars 1")},
        {"Plotter \\'a7 [a]", GapPage::Plotter, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        Session s;
        EXPECT_EQ(s.open(c.body), c.kind);
        EXPECT_EQ(s.host.calls, c.call.isEmpty() ? QStringList() : QStringList{c.call});
        EXPECT_FALSE(s.mode.fields()[0].visible);
        EXPECT_FALSE(s.host.flags.gapTestActive);
        EXPECT_EQ(s.mode.counters().gapAnswersTotal, 0);
    }
    Session s;
    s.open("~ frei");
    s.host.calls.clear();
    // Evaluating on a page without a test just hides the panel: there is no message and nothing to
    // count.
    s.mode.evaluateGaps();
    EXPECT_EQ(s.host.calls, QStringList{"panel 0"});
    EXPECT_TRUE(s.messages().isEmpty());
    s.open("frei @ [a]");
    EXPECT_TRUE(s.host.flags.freeNavigation);
}

TEST(GapPages, AGapErrorShowsNoFieldsAndCountsNothing) {
    Session s;
    QByteArray body;
    // One gap more than the 20 that are allowed.
    for (int i = 0; i < 21; ++i)
        body += "[x] ";
    EXPECT_EQ(s.open(body), GapPage::GapError);
    EXPECT_EQ(s.messages(), QStringList{"Lückenfehler: Anzahl der Lücken > 20 !"});
    EXPECT_FALSE(s.mode.fields()[0].visible);
    EXPECT_EQ(s.mode.counters().gapAnswersTotal, 0);
    // Evaluating after the error still works: no gaps remain, so it reports 0 of 0.
    s.mode.evaluateGaps();
    EXPECT_EQ(s.messages().last(), QStringLiteral("Richtige Antworten: 0 von 0"));
}

TEST(ComputingGaps, FixedSeedAndTheTwoWaysOfComparing) {
    // Set before the sessions are built, since each of the eight below must draw the same number
    // from it.
    setenv("LUMASHOW_SEED", "12345", 1);
    int firstA = 0;
    for (const char* start : {"+2", "*2"}) {
        // A page that starts with "+" compares by value, one that starts with "*" as text. If 7 is
        // drawn, the bare "14" is right only on the first, while "14.00" and "+14.00" are right on
        // both and "14.01" on neither.
        const bool byValue = start[0] == '+';
        const struct {
            QString answer; // %1 is twice the random number
            bool right;
        } answers[] = {{QStringLiteral("%1"), byValue},
                       {QStringLiteral("%1.00"), true},
                       {QStringLiteral("+%1.00"), true},
                       {QStringLiteral("%1.01"), false}};
        for (const auto& a : answers) {
            Session s;
            ASSERT_EQ(s.open(QByteArray(start) + " Zahl [A, 1, 10, 0], doppelt: [B, A*2]"), GapPage::Gaps);
            const int value = int(s.variables.get('A'));
            // 0 means that no number has been seen yet. That is unambiguous because the numbers
            // drawn here start at 1.
            if (firstA == 0) firstA = value;
            EXPECT_EQ(value, firstA); // the seed gives the same sheet every time
            EXPECT_TRUE(s.host.flags.computingGaps);
            EXPECT_EQ(s.host.flags.calculatorAllowed, byValue);
            ASSERT_EQ(s.mode.gapCount(), 1);
            // The gap's expected text is computed when the page opens and has the page's two
            // decimals.
            EXPECT_EQ(s.mode.gaps()[0].text, QStringLiteral("%1.00").arg(2 * value));
            const QString given = a.answer.arg(2 * value);
            SCOPED_TRACE((QString::fromLatin1(start) + " answer " + given).toStdString());
            s.mode.setFieldText(0, given);
            s.mode.evaluateGaps();
            EXPECT_EQ(s.messages().last(),
                      QStringLiteral("Richtige Antworten: %1 von 1").arg(a.right ? 1 : 0));
            EXPECT_EQ(s.mode.answerList().last(), QStringLiteral("> %1.00").arg(2 * value) +
                                                      (a.right ? QStringLiteral(" *") : QString()));
        }
    }
    unsetenv("LUMASHOW_SEED");
    EXPECT_GE(firstA, 1);
    EXPECT_LE(firstA, 9);
}

TEST(ComputingGaps, TheCalculatorOnlyOnPlusPages) {
    Session s;
    s.open("*2 [A,1,10,0] [B, A*2]");
    s.mode.fieldDoubleClick(0);
    EXPECT_EQ(s.messages(), QStringList{" Taschenrechner gesperrt ! "});
    s.open("+2 [A,1,10,0] [B, A*2]");
    s.host.calculatorResult = QStringLiteral("14");
    // On the "+" page the calculator's result goes straight into the field that was clicked.
    s.mode.fieldDoubleClick(0);
    EXPECT_EQ(s.mode.fields()[0].text, QStringLiteral("14"));
    EXPECT_EQ(s.host.calls.last(), QStringLiteral("calculator"));
    // Messages add up over both pages, so a count of 1 means that the second double click brought
    // none.
    EXPECT_EQ(s.messages().size(), 1);
}

TEST(WordList, APickedWordGoesIntoTheNextClickedField) {
    Session s;
    s.open("((Wien, Rom)) [Rom] [Wien]");
    // The first "Rom" is the one in the word list. The list in round brackets is no gap, so field
    // 0 expects "Rom" and field 1 "Wien".
    const int rom = int(s.page.toPlainText().indexOf(QStringLiteral("Rom")));
    s.mode.textClick(s.page, rom + 1);
    ASSERT_TRUE(s.mode.pickedWord());
    s.mode.fieldClick(1);
    EXPECT_EQ(s.mode.fields()[1].text, QStringLiteral("Rom"));
    // The word is used up by the field that takes it, so the next click on a field must leave that
    // field as it is.
    EXPECT_FALSE(s.mode.pickedWord());
    s.mode.fieldClick(0); // no word picked: nothing changes
    EXPECT_EQ(s.mode.fields()[0].text, QString());
    EXPECT_EQ(s.mode.nextField(0), 1);
    EXPECT_EQ(s.mode.nextField(1), 0); // after the last visible field the first
}

TEST(TextClick, ContentsLinesAndMediaLinks) {
    Session s;
    // The one link {Bild} leads to a sound and a picture of the same name, so clicking it has to
    // reach both.
    s.host.files.insert(QStringLiteral("bild.mp3"), QStringLiteral("/show/bild.mp3"));
    s.host.files.insert(QStringLiteral("bild.jpg"), QStringLiteral("/show/bild.jpg"));
    loadPage(s.page, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Kapitel <3>\\par H\\'f6ren \\{Bild\\}\\par"
                     "Plot <f(x)>\\par}");
    const QString text = s.page.toPlainText();
    const int contents = int(text.indexOf(QStringLiteral("Kapitel")));
    const int link = int(text.indexOf(QStringLiteral("Hören")));
    const int plot = int(text.indexOf(QStringLiteral("Plot")));
    s.mode.textClick(s.page, contents);
    s.mode.textClick(s.page, link);
    s.mode.textClick(s.page, link);
    s.mode.textClick(s.page, plot); // no plotter page: nothing
    // The list covers the clicks together: the contents line jumps to page 3, the two clicks on
    // the link bring one sound and one picture, and the plot line adds nothing.
    EXPECT_EQ(s.host.calls, QStringList({"jump 3", "stop", "hide picture", "play /show/bild.mp3",
                                         "picture /show/bild.jpg"}));
    s.host.calls.clear();
    s.host.showFacts.plotterPage = true;
    s.mode.textClick(s.page, plot);
    s.host.showFacts.slideshowOn = true;
    s.mode.textClick(s.page, link);
    // The same plot line now opens the plotter. The click on the link adds no call, because links
    // do nothing while the slideshow runs.
    EXPECT_EQ(s.host.calls, QStringList{"plotter"});
}

// In this class the name page means the function below, which hides the text document of the base.
struct ClickShow : Session {
    ClickShow() {
        host.showFacts.askShow = false;
        host.showFacts.clickQuizShow = true;
    }
    void page(int index, const QString& section, double scale = 1.0) {
        host.showFacts.pageIndex = index;
        host.showFacts.scaleFactor = scale;
        // Sections are numbered one above the page index: index 2 reads section 3, which begins
        // with "#3".
        host.sections.insert(index + 1, section);
        // Starts the page with fresh flags, as the one for used up clicks would otherwise carry
        // over. The facts, the section and the flags must be in place before the section is
        // loaded.
        host.flags = {};
        host.flags.graphicClickPage = true;
        mode.loadClickSection(index + 1);
    }
};

// The edges of the rectangle do not count: for 100 to 200, both 100 and 200 miss and 199 hits. At
// half scale 50 becomes 124 and 87 becomes 198, which hit, while 38 becomes 100 and 88 becomes
// 200, which miss.
TEST(GraphicClicks, HitsAndMissesAtScaleOneAndHalf) {
    const struct {
        double scale;
        int x, y;
        bool hit;
    } cases[] = {
        {1.0, 150, 150, true},
        {1.0, 199, 199, true},
        {1.0, 100, 150, false},
        {1.0, 150, 200, false},
        // At 0.5 the picture point is 2x + 24.
        {0.5, 50, 50, true},
        {0.5, 87, 87, true},
        {0.5, 38, 60, false},
        {0.5, 88, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.x << "," << c.y);
        ClickShow s;
        s.page(2, QStringLiteral("#3\r\n100, 100, 200, 200\r\n\r\n"), c.scale);
        s.mode.graphicClick(c.x, c.y, Qt::LeftButton);
        // The section has one rectangle and so allows one click. Its result is therefore followed
        // at once by the message that the clicks are used up.
        EXPECT_EQ(s.messages(),
                  QStringList(
                      {c.hit ? "RICHTIG - 1 Treffer von 1 erreicht !" : "FALSCH - 0 Treffer von 1 erreicht !",
                       c.hit ? "Alle Klicks dieser Bildseite sind verbraucht.\r1 Treffer von 1 erreicht !"
                             : "Alle Klicks dieser Bildseite sind verbraucht.\r0 Treffer von 1 erreicht !"}));
        EXPECT_TRUE(s.host.flags.clicksUsedUp);
        // The page stops being a click page after its last click.
        EXPECT_FALSE(s.host.flags.graphicClickPage);
    }
}

TEST(GraphicClicks, FourOfSixGives6667Percent) {
    ClickShow s;
    const QString section =
        QStringLiteral("#%1\r\n0,0,100,100\r\n200,0,300,100\r\nkaputt\r\n0,200,100,300\r\n");
    // Without the broken line, three rectangles remain. The clicks hit the first two, and (250,
    // 250) misses the third, so this page gives 2 of 3. The fourth click is refused and not
    // counted.
    s.page(1, section.arg(2).replace(QStringLiteral("kaputt\r\n"), QString()));
    for (const QPoint p : {QPoint(50, 50), QPoint(250, 50), QPoint(250, 250)})
        s.mode.graphicClick(p.x(), p.y(), Qt::LeftButton);
    s.mode.graphicClick(50, 50, Qt::LeftButton);
    EXPECT_EQ(s.messages(),
              QStringList({"RICHTIG - 1 Treffer von 3 erreicht !", "RICHTIG - 2 Treffer von 3 erreicht !",
                           "FALSCH - 2 Treffer von 3 erreicht !",
                           "Alle Klicks dieser Bildseite sind verbraucht.\r2 Treffer von 3 erreicht !",
                           "Eine Wiederholung ist NICHT möglich !"}));
    s.host.scripted.clear();
    // A line without four integers counts as a click and says nothing.
    s.page(2, section.arg(3).replace(QStringLiteral("0,200,100,300\r\n"), QString()));
    // The right button counts like the left one on a click page.
    s.mode.graphicClick(50, 50, Qt::RightButton);
    s.mode.graphicClick(250, 50, Qt::LeftButton);
    s.mode.graphicClick(0, 0, Qt::LeftButton);
    EXPECT_EQ(s.messages(),
              QStringList({"RICHTIG - 1 Treffer von 3 erreicht !", "RICHTIG - 2 Treffer von 3 erreicht !",
                           "Alle Klicks dieser Bildseite sind verbraucht.\r2 Treffer von 3 erreicht !"}));
    // Clearing the messages left the counters alone, so the result covers both pages: 4 / 6 =
    // 66.67 %.
    EXPECT_EQ(s.mode.resultMessage(),
              QStringLiteral("ENDE der SHOW\rRichtige Grafik-Klicks: 4 von 6\rErgebnis: 66.67 %"));
    s.host.scripted.clear();
    s.mode.showResult();
    EXPECT_EQ(s.messages(), QStringList{s.mode.resultMessage()});
}

TEST(GraphicClicks, PagesThatOnlyShowTheClickPoint) {
    ClickShow s;
    s.host.showFacts.pageIndex = 4;
    s.host.showFacts.scaleFactor = 0.5;
    // At scale 0.5 the point (10, 20) becomes 2 * 10 + 24 = 44 and 2 * 20 + 24 = 64. The right
    // button shows nothing on such a page.
    s.mode.graphicClick(10, 20, Qt::LeftButton); // no click page: the picture point, as an aid
    s.mode.graphicClick(10, 20, Qt::RightButton);
    s.host.showFacts.titlePage = true;
    s.host.flags.graphicClickPage = true;
    // The title page wins over the click flag and ignores the scale, so the point is shown as 10
    // and 20.
    s.mode.graphicClick(10, 20, Qt::LeftButton); // a title page: the window point
    s.host.showFacts.pageIndex = 0;
    s.mode.graphicClick(10, 20, Qt::LeftButton); // the first page: nothing
    EXPECT_EQ(s.messages(), QStringList({"X = 44 / Y = 64", "X = 10 / Y = 20"}));
    // Showing a point is no answer and must not touch the count.
    EXPECT_EQ(s.mode.counters().clicksTotal, 0);
}

TEST(Result, LinesWithoutDataAreBlankAndNothingDividesByZero) {
    Session question;
    // Before the first gap is counted, both lines are a single blank, so the message keeps its
    // three lines.
    EXPECT_EQ(question.mode.resultMessage(), QStringLiteral("ENDE der SHOW\r \r "));
    question.open("[a] [b]");
    question.mode.setFieldText(0, QStringLiteral("a"));
    question.mode.evaluateGaps();
    EXPECT_EQ(question.mode.resultMessage(),
              QStringLiteral("ENDE der SHOW\rRichtige Lücken-Antworten: 1 von 2\rErgebnis: 50.00 %"));
    question.open("[x]~"); // a page without a test takes nothing away
    // A single "[" makes no gap, so this page adds nothing and the total stays at 2.
    question.open("Text ohne Fragen [");
    EXPECT_EQ(question.mode.counters().gapAnswersTotal, 2);
    ClickShow clicks; // no click page at all
    // Unlike a show of questions, a click show names its count even at 0 of 0. Only the percentage
    // stays blank.
    EXPECT_EQ(clicks.mode.resultMessage(),
              QStringLiteral("ENDE der SHOW\rRichtige Grafik-Klicks: 0 von 0\r "));
}

} // namespace
