// Gap pages: markers, where the fields lie over the laid-out text, the gap
// syntax errors, word lists, computing gaps and how answers are compared.

#include "fakehost.h"
#include "runner/testmode/gaptext.h"

#include "support/headlessapp.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace runner::testmode;
using testmodetest::loadPage;
using testmodetest::rtfPage;

namespace {

// A file that cannot be opened is recorded as a failure without ending the test: the caller then
// gets an empty array, and it is the caller's own check of the gap count that stops it.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(TESTMODE_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Qt's exact hit test gives a cursor position in the document, or -1 when the point lies on no
// text, so a lower bound on the result also proves that the point is over text at all.
int hit(const QTextDocument& document, QPointF point) {
    return document.documentLayout()->hitTest(point, Qt::ExactHit);
}

// pointSize is the size of the gap's text on the page. The field is expected one point below it,
// so a 12 point gap gets an 11 point field.
struct FontCase {
    const char* fixture;
    const char* family;
    int pointSize;
    int dx; // left shift of the field for this font and size
};

class FieldPlacement : public ::testing::TestWithParam<FontCase> {};

// Each field covers its gap: its middle, its first and its last character
// lie under it, it starts no later than the gap's first character and stays
// on the gap's line, in the gap's font one point smaller.
TEST_P(FieldPlacement, EachFieldLiesOverItsGap) {
    // Laying out text and measuring fonts need Qt's GUI application, so it has to exist before the
    // page is loaded.
    headless::guiApplication();
    const FontCase& c = GetParam();
    QTextDocument document;
    loadPage(document, fixture(QString::fromLatin1(c.fixture)));
    const GapLocation location = locateGaps(document);
    ASSERT_TRUE(location.error.isEmpty());
    // An assertion that ends the test, because the loop below reads gaps 0 to 2 without a further
    // check.
    ASSERT_EQ(location.gaps.size(), 3u);
    const QStringList texts{QStringLiteral("Wien"), QStringLiteral("Paris"), QStringLiteral("Bayern")};
    for (int k = 0; k < 3; ++k) {
        const Gap& gap = location.gaps[k];
        SCOPED_TRACE(gap.text.toStdString());
        EXPECT_EQ(gap.text, texts[k]);
        EXPECT_EQ(gap.fontFamily, QString::fromLatin1(c.family));
        EXPECT_EQ(gap.fontPointSize, c.pointSize);
        const GapField field = fieldForGap(gap, false);
        EXPECT_EQ(field.rect.left(), gap.position.x() + c.dx);
        const QRect r = field.rect;
        // open and close are the positions of the brackets themselves. With "[" at 10, the word
        // "Wien" takes 11 to 14 and "]" is at 15, so first is 11 and last is 14.
        const int first = gap.open + 1;
        const int last = gap.close - 1;
        // Three points down the middle of the field, two of them 2 pixels inside its top and
        // bottom edges. They fail if the field slips to a neighbouring line or beside the text.
        for (const QPointF p : {QPointF(r.center()), QPointF(r.center().x(), r.top() + 2),
                                QPointF(r.center().x(), r.bottom() - 2)}) {
            const int pos = hit(document, p);
            EXPECT_GE(pos, first);
            // The bound is the closing bracket and not the last letter, because a hit on the right
            // half of a letter gives the position after it.
            EXPECT_LE(pos, gap.close);
        }
        // Only an upper bound: the field may begin left of the gap's first letter, as it does with
        // the shift of -8 at 28 points, but it must not leave the start of the word uncovered.
        EXPECT_LE(hit(document, QPointF(r.left() + 2, r.center().y())), first);
        // The counterpart at the right edge: 2 pixels inside it the position must already have
        // reached the last letter, otherwise the end of the answer would show beside the field.
        EXPECT_GE(hit(document, QPointF(r.right() - 2, r.center().y())), last);
        EXPECT_EQ(field.font.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(field.font.pointSize(), c.pointSize - 1);
        EXPECT_TRUE(field.font.bold());
        EXPECT_EQ(field.textColour, QColor(200, 0, 0));
        EXPECT_EQ(field.background, QColor(255, 255, 225));
        // The field may be up to 2 pixels lower than its font's full height, but not more, or
        // typed letters would be cut off.
        EXPECT_GE(r.height(), QFontMetrics(field.font).height() - 2);
    }
    // The third gap is on the second line, below the first two.
    EXPECT_GT(location.gaps[2].position.y(), location.gaps[0].position.y() + location.gaps[0].lineHeight - 2);
}

// The shift depends on size and family: Courier New goes from 0 at 12 points to -4 at 20 and -8 at
// 28, while Arial at 12 points moves 1 pixel to the right.
INSTANTIATE_TEST_SUITE_P(Fonts, FieldPlacement,
                         ::testing::Values(FontCase{"gaps-courier12.rtf", "Courier New", 12, 0},
                                           FontCase{"gaps-courier20.rtf", "Courier New", 20, -4},
                                           FontCase{"gaps-courier28.rtf", "Courier New", 28, -8},
                                           FontCase{"gaps-arial12.rtf", "Arial", 12, 1}));

TEST(GapFont, IsTheFontAtTheGapNotOfTheParagraph) {
    headless::guiApplication();
    QTextDocument document;
    // RTF gives sizes in half points: \fs24 sets the paragraph to 12 points and \fs40 the group
    // around the gap to 20. The gap must report Arial 20 although its paragraph starts in Courier
    // New 12.
    loadPage(document, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}{\\f1 Arial;}}\\pard\\f0\\fs24 "
                       "Italien: {\\f1\\fs40 [Rom]} ok\\par}");
    const GapLocation location = locateGaps(document);
    ASSERT_EQ(location.gaps.size(), 1u);
    EXPECT_EQ(location.gaps[0].fontFamily, QStringLiteral("Arial"));
    EXPECT_EQ(location.gaps[0].fontPointSize, 20);
}

TEST(Markers, AreReadFromThePageText) {
    struct Case {
        const char* text;
        PageMarkers expected;
    };
    // Runs the given setters over a default PageMarkers, so a case names just what differs from
    // the defaults. The comparison below still covers the remaining markers, which catches one
    // that is set by mistake.
    const auto m = [](auto&&... set) {
        PageMarkers p;
        (set(p), ...);
        return p;
    };
    const auto brackets = [](PageMarkers& p) { p.hasBrackets = true; };
    // Position and context decide: "$" counts at the start of the page but not on its second line,
    // and a digit sets the decimals after "*" or "+" but not alone, as in "3 [A]". "+" allows the
    // calculator on top of computing, and a "[" that is never closed does not count as brackets.
    // The bytes c2 a7 are the UTF-8 form of the section sign, hence fromUtf8 in the loop.
    const Case cases[] = {
        {"Ohne Test ~ [a]", m(brackets, [](PageMarkers& p) { p.noTest = true; })},
        {"frei @ [a]", m(brackets, [](PageMarkers& p) { p.freeNavigation = true; })},
        {"$ Panel\n[a]", m(brackets, [](PageMarkers& p) { p.quadrixPanel = true; })},
        {"kein Panel\n$ [a]", m(brackets)},
        {"Plotter \xc2\xa7 [a]", m(brackets, [](PageMarkers& p) { p.plotter = true; })},
        {".[Wien]", m(brackets, [](PageMarkers& p) { p.upperCase = true; })},
        {"*[A,1,2,0]", m(brackets, [](PageMarkers& p) { p.computing = true; })},
        {"*0 [A]", m(brackets, [](PageMarkers& p) { p.computing = true, p.decimals = 0; })},
        {"+3 [A]",
         m(brackets, [](PageMarkers& p) { p.computing = p.calculatorAllowed = true, p.decimals = 3; })},
        {"3 [A]", m(brackets)},
        {"nur [ offen", m()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PageMarkers got = readMarkers(QString::fromUtf8(c.text));
        const PageMarkers& e = c.expected;
        EXPECT_EQ(got.noTest, e.noTest);
        EXPECT_EQ(got.freeNavigation, e.freeNavigation);
        EXPECT_EQ(got.quadrixPanel, e.quadrixPanel);
        EXPECT_EQ(got.plotter, e.plotter);
        EXPECT_EQ(got.upperCase, e.upperCase);
        EXPECT_EQ(got.computing, e.computing);
        EXPECT_EQ(got.calculatorAllowed, e.calculatorAllowed);
        EXPECT_EQ(got.decimals, e.decimals);
        EXPECT_EQ(got.hasBrackets, e.hasBrackets);
    }
}

TEST(GapErrors, TooManyGapsAndBracketsThatDoNotPair) {
    headless::guiApplication();
    const QString many = QStringLiteral("Lückenfehler: Anzahl der Lücken > 20 !");
    const QString brackets = QStringLiteral("Lückenfehler: Eckige Klammern fehlen !");
    // Builds a page of n equal gaps, used to stand on both sides of the limit: 20 are accepted, 21
    // give the error.
    const auto gaps = [](int n) {
        QByteArray body;
        for (int i = 0; i < n; ++i)
            body += "[a] ";
        return body;
    };
    // An error leaves no gaps behind, even where some brackets pair up: "[a] b]" has one good gap
    // and still gives a count of 0. Nested brackets are refused too, although "[[a]]" has as many
    // opening as closing ones.
    const struct {
        QByteArray body;
        QString error;
        size_t count;
    } cases[] = {
        {gaps(20), QString(), 20},    {gaps(21), many, 0},        {"[a] b]", brackets, 0},
        {"]a[ und [b]", brackets, 0}, // as many of each, but the first "]" has no "["
        {"[[a]]", brackets, 0},       {"am Ende [", brackets, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        QTextDocument document;
        loadPage(document, rtfPage(c.body));
        const GapLocation location = locateGaps(document);
        EXPECT_EQ(location.error, c.error);
        EXPECT_EQ(location.gaps.size(), c.count);
    }
}

TEST(GapWidth, AGapThatWrapsEndsAtItsLine) {
    headless::guiApplication();
    QTextDocument document;
    loadPage(document, rtfPage("[ein sehr langer Text einer L\\'fccke, der nicht in eine Zeile passt und "
                               "deshalb umbricht, weil er so lang ist]"));
    // The width has to be set before the gaps are located, since their positions and widths come
    // from the wrapped layout.
    document.setTextWidth(300);
    const GapLocation location = locateGaps(document);
    ASSERT_EQ(location.gaps.size(), 1u);
    // The closing bracket is on a later line and may lie left of the opening one, so a width taken
    // from the two brackets could come out tiny or negative. The gap must instead run to the end
    // of its first line, within the 300 of the text width.
    EXPECT_GT(location.gaps[0].width, 100);
    EXPECT_LE(location.gaps[0].position.x() + location.gaps[0].width, 300);
}

TEST(WordList, PicksTheWordUnderTheClickInsideTheList) {
    headless::guiApplication();
    QTextDocument document;
    loadPage(document, rtfPage("Paris ((Wien, Gro\\'dfe Stadt,Rom)) [x]"));
    const QString text = document.toPlainText();
    // Turns a piece of text and an offset into a document position. It finds the first occurrence,
    // so a word looked up here must not appear earlier on the page.
    const auto at = [&](const char* s, int into) { return int(text.indexOf(QString::fromUtf8(s))) + into; };
    // The comma separates words and a blank does not, so a click in "Große" picks "Große Stadt" as
    // a whole.
    const struct {
        int position;
        std::optional<QString> word;
    } cases[] = {
        {at("Wien", 2), QStringLiteral("Wien")},
        {at("Wien", 4), QStringLiteral("Wien")}, // just after the word
        {at("Große", 1), QStringLiteral("Große Stadt")},
        {at("Rom", 0), QStringLiteral("Rom")},
        {at("Paris", 2), std::nullopt}, // outside a list
        {at("[x]", 1), std::nullopt},
        {at("((", 1), std::nullopt}, // on the list's own brackets
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const std::optional<PickedWord> picked = wordInList(document, c.position);
        // Stops here when only one side has a word, because the lines below read both values.
        ASSERT_EQ(picked.has_value(), c.word.has_value());
        if (!picked) continue;
        EXPECT_EQ(picked->word, *c.word);
        // start and length must cut exactly the word out of the page text, without the blank that
        // follows the comma in the list.
        EXPECT_EQ(text.mid(picked->start, picked->length), *c.word);
    }
}

// What one run over a page leaves behind: the rewritten page text, the gaps that remain to be
// answered and the messages shown on the way.
struct Computed {
    QString text;
    std::vector<Question> questions;
    QStringList messages;
};

// The variable table belongs to the caller, so a test can set values beforehand and read them
// afterwards. The seed is passed in to make a run repeatable, and decimals is given directly
// instead of being read from the page's marker.
Computed compute(const QByteArray& body, expression::VariableTable& variables, unsigned seed,
                 int decimals = 2, bool scriptPage = false) {
    QTextDocument document;
    loadPage(document, rtfPage(body));
    GapRandom random;
    random.seed(seed);
    Computed out;
    ComputingContext context;
    // The context holds plain pointers to the table and the generator, and its message handler
    // writes into out, so these three must live until prepareComputingGaps returns.
    context.variables = &variables;
    context.random = &random;
    context.decimals = decimals;
    context.quadrixScriptPage = scriptPage;
    context.message = [&](const QString& m) { out.messages << m; };
    out.questions = prepareComputingGaps(document, context);
    // Read after the gaps are prepared, since that step replaces the brackets in the document
    // itself.
    out.text = document.toPlainText().trimmed();
    return out;
}

TEST(ComputingGaps, RandomNumberThenQuestionOnItsShownValue) {
    headless::guiApplication();
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        expression::VariableTable variables;
        // Four parts, as in [A, 1, 10, 0], draw a number, two parts ask a question. If 7 is drawn
        // for A, the first bracket becomes a bare 7 and the second stays as "[14.00 ]".
        const Computed c = compute("+2 Zahl [A, 1, 10, 0], doppelt: [B, A*2]", variables, seed);
        SCOPED_TRACE(c.text.toStdString());
        const int a = int(variables.get('A'));
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 9);
        EXPECT_EQ(c.text, QStringLiteral("+2 Zahl %1, doppelt: [%2.00 ]").arg(a).arg(2 * a));
        ASSERT_EQ(c.questions.size(), 1u);
        // The question keeps its formula, and the answer is worked out again from the table: with
        // A at 7, "A*2" gives "14.00".
        EXPECT_EQ(expectedAnswer(c.questions[0], variables, 2), QStringLiteral("%1.00").arg(2 * a));
        EXPECT_EQ(variables.get('B'), 0); // only a script page gives the question's variable its value
        EXPECT_TRUE(c.messages.isEmpty());
    }
    // A sound or picture link "{name}" on the page stays a link and asks nothing.
    expression::VariableTable variables;
    // The limits 3 and 4 leave 3 as the only whole number drawn, so the expected text does not
    // depend on the seed.
    EXPECT_EQ(compute("+2 \\{bild\\} [A, 3, 4, 0] [B, A*2]", variables, 1).text,
              QStringLiteral("+2 {bild} 3 [6.00 ]"));
}

TEST(ComputingGaps, VariablesHoldTheShownValue) {
    headless::guiApplication();
    expression::VariableTable variables;
    // [A/4] takes the decimals of the last random gap (0): 1.5 is shown and kept as 2.
    const Computed c = compute("*2 [A,6,7,0] / 4 = [A/4]; [B, A*10] [C,1,2,3]", variables, 7);
    EXPECT_TRUE(c.text.startsWith(QStringLiteral("*2 6 / 4 = 2; [20.00 ] 1.")));
    EXPECT_EQ(variables.get('A'), 2);
    const double cValue = variables.get('C');
    // C is drawn with three decimals and ends the page, so the last word of the text is its shown
    // form and must equal the stored value.
    EXPECT_EQ(QString::number(cValue, 'f', 3), c.text.mid(c.text.lastIndexOf(QLatin1Char(' ')) + 1));
    // On a QUADRIX script page the question's variable gets the value.
    expression::VariableTable script;
    // A is 4, and 4/3 at one decimal is 1.3. B receives this rounded value and not 1.333.
    compute("*1 [A,4,5,0] [B, A/3]", script, 1, 1, true);
    EXPECT_DOUBLE_EQ(script.get('B'), 1.3);
}

TEST(ComputingGaps, FailingFormulasSayAuswertungsFehler) {
    headless::guiApplication();
    expression::VariableTable variables;
    variables.set('D', 5);
    // Three different failures with one message apiece: a formula that breaks off, a random number
    // with three parts instead of four, and a limit that is no number.
    const Computed c = compute("*[D*] [E, 1, 2] [A,x,3,0]", variables, 1);
    EXPECT_EQ(c.messages, QStringList(3, QStringLiteral("Auswertungs-Fehler !")));
    EXPECT_EQ(variables.get('D'), 5); // keeps its value
}

TEST(ComputingGaps, ValuesBeyondDoubleAreEvaluationErrors) {
    headless::guiApplication();
    expression::VariableTable variables;
    // 1e999 and 1e400 exceed the range of a double. The first makes the question for A fail and
    // the second the plain formula, which gives the two messages. Both questions remain, and the
    // failed one expects "ue".
    const Computed c = compute("*2 [A, 1e999] [B, 2] [1e400*10]", variables, 1);
    EXPECT_EQ(c.messages, QStringList(2, QStringLiteral("Auswertungs-Fehler !")));
    ASSERT_EQ(c.questions.size(), 2u);
    EXPECT_EQ(expectedAnswer(c.questions[0], variables, 2), QStringLiteral("ue"));
    // A typed answer beyond double is simply wrong.
    EXPECT_FALSE(computingAnswerRight(QStringLiteral("1e999"), QStringLiteral("2.00"), true, variables, 2));
    EXPECT_FALSE(computingAnswerRight(QStringLiteral("1e999"), QStringLiteral("ue"), true, variables, 2));
}

TEST(Seed, LumashowSeedFixesTheNumbers) {
    // Set before the generators are built, because two fresh ones must take the same seed from it
    // and so deliver the same sequence.
    setenv("LUMASHOW_SEED", "4711", 1);
    GapRandom a;
    GapRandom b;
    std::vector<int> first;
    std::vector<int> second;
    for (int i = 0; i < 10; ++i) {
        first.push_back(a.integer(0, 1000000));
        second.push_back(b.integer(0, 1000000));
    }
    EXPECT_EQ(first, second);
    // Reseeding starts the sequence again from the environment's seed, so the next number is the
    // first one once more.
    a.reseed();
    EXPECT_EQ(a.integer(0, 1000000), first[0]);
    // Cleared so that later tests in this process do not run with the fixed seed.
    unsetenv("LUMASHOW_SEED");
    EXPECT_EQ(a.integer(5, 5), 5);
    // When the upper limit is not above the lower one, the lower one is the result: (5, 5) and (5,
    // 2) both give 5.
    EXPECT_EQ(a.integer(5, 2), 5);
}

TEST(Answers, ComparedAsTheirPageSays) {
    expression::VariableTable v;
    v.set('A', 3);
    // As text, "6" is wrong for "6.00" and only a leading plus is forgiven. By value the typed
    // number counts, so "6" and "6.0" are right, but a decimal comma or a sum is not read as a
    // number. "ue" must be typed literally when the formula has no value.
    const struct {
        const char* answer;
        const char* expected;
        bool byValue;
        bool right;
    } cases[] = {
        {"6.00", "6.00", false, true}, {"6", "6.00", false, false},   {"+6.00", "6.00", false, true},
        {"6", "6.00", true, true},     {"6.0", "6.00", true, true},   {"+6", "6.00", true, true},
        {"2+4", "6.00", true, false},  {"6,00", "6.00", true, false}, {"?", "ue", true, false},
        {"ue", "ue", true, true},      {"0", "0", true, true},        {"0.00", "0", true, true},
        {"0", "0.00", true, true},     {"0.00", "0.00", true, true}, // a value that rounds to zero
        {"A*2", "6.00", true, false},                                // a plain number, not a formula
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.byValue ? " by value" : " as text"));
        EXPECT_EQ(computingAnswerRight(QString::fromLatin1(c.answer), QString::fromLatin1(c.expected),
                                       c.byValue, v, 2),
                  c.right);
    }
    // With A at 3 the first formula is exactly zero and is written "0" without decimals, the
    // second divides by zero and gives "ue", and 3/8 = 0.375 rounds to "0.38".
    EXPECT_EQ(expectedAnswer({"B", "A-3"}, v, 2), QStringLiteral("0"));
    EXPECT_EQ(expectedAnswer({"B", "1/(A-3)"}, v, 2), QStringLiteral("ue"));
    EXPECT_EQ(expectedAnswer({"B", "A/8"}, v, 2), QStringLiteral("0.38"));
    EXPECT_FALSE(plainAnswerRight(QStringLiteral("wien"), QStringLiteral("Wien"), false));
    // With the last argument true the case is ignored, and the blanks around the answer do not
    // count.
    EXPECT_TRUE(plainAnswerRight(QStringLiteral(" wien "), QStringLiteral("Wien"), true));
}

} // namespace
