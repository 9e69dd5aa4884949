// Question pages: the section of asktext.rtf with its formats, the page
// script of "@@" pages and the order that lets script and gaps share values.

#include "panelrig.h"

#include "richtext/rtfreader.h"
#include "runner/quadrixpanel/questionpage.h"
#include "system/textfile.h"

#include <QTextCursor>

#include <gtest/gtest.h>

using namespace runner::quadrixpanel;

namespace {

// Records what the test mode is asked, and stores a gap's value as a
// computing gap [a = 5] would, to show what the page script then sees.
struct GapsStub : QuestionGaps {
    explicit GapsStub(headless::QuadrixSession& q) : quadrix(q) {}
    headless::QuadrixSession& quadrix;
    QStringList calls;
    // No script here sets z to -1, so this value remaining would show that the gaps were never
    // prepared.
    double zWhenPrepared = -1;
    void clearAnswerList() override { calls.append(QStringLiteral("clearAnswerList")); }
    void prepareGapTest(bool scriptPage, bool resultPage) override {
        // The bools are written as 0 or 1, so a script page without results logs "prepare(1,0)".
        calls.append(QStringLiteral("prepare(%1,%2)").arg(scriptPage).arg(resultPage));
        // Read at the moment of the call: it holds the script's value only if the script ran
        // before the gaps.
        zWhenPrepared = quadrix.variables.get('z');
        quadrix.variables.set('a', 5);
    }
};

// Text before "#1" belongs to no section. Section 1 carries the bold word, section 2 the places
// for formula texts, and section 3 a "#0" in the middle of a line besides the one on a line of its
// own.
const QByteArray kAsktext =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 Fragen zu Funktionen ~\\par\n"
    "#1\\par\n"
    "Seite eins @@ mit {\\b fett}\\par\n"
    "Ergebnis: [a, b + 1]\\par\n"
    "#2\\par\n"
    "Term [funtex1] und [funtex2] @@@\\par\n"
    "#3\\par\n"
    "Editor $ #0 ende\\par\n"
    "#0\\par}";

struct QuestionRig {
    QuestionRig() {
        headless::guiApplication();
        richtext::readRtf(kAsktext, asktext);
    }
    void writeScript(int page, const QStringList& lines) {
        // The path comes from the same function the tests rely on to name page scripts, so the rig
        // need not repeat the naming rule.
        platform::writeCp1252Lines(pageScriptPath(dir.path(), page), lines);
    }
    // counter picks the section of asktext, page picks the script: build(1, 4) shows section #1
    // and looks for the script of page 4. The overlay is filled anew by each call.
    QuestionPageState build(int counter, int page) {
        return buildQuestionPage(asktext, counter, page, dir.path(), overlay, quadrix.session, gaps);
    }
    // A folder for each rig, so no script written by another test is found.
    QTemporaryDir dir;
    QTextDocument asktext;
    QTextDocument overlay;
    // Must stand before gaps, which keeps a reference to it.
    headless::QuadrixSession quadrix;
    GapsStub gaps{quadrix};
};

TEST(QuestionPage, CopiesItsSectionWithFormatsWithoutTheMarkerLine) {
    QuestionRig rig;
    const QuestionPageState page = rig.build(1, 4);
    EXPECT_EQ(rig.overlay.toPlainText(), QStringLiteral("Seite eins @@ mit fett\nErgebnis: [a, b + 1]\n"));
    QTextCursor bold = rig.overlay.find(QStringLiteral("fett"));
    // find() gives a null cursor when nothing matches, and the format check below would then say
    // nothing about the word.
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(page.backAllowed);
    EXPECT_FALSE(page.examMode);
    EXPECT_TRUE(page.readOnly);
    EXPECT_FALSE(page.quadrixScriptPage) << "no _4mskript.txt";
    EXPECT_EQ(rig.gaps.calls, QStringList{QStringLiteral("prepare(0,0)")});

    rig.build(3, 4);
    // The first "#0" turns into one blank; with the blanks on either side that makes three. The
    // one on its own line stays.
    EXPECT_EQ(rig.overlay.toPlainText(), QStringLiteral("Editor $   ende\n#0\n")) << "only the first #0 goes";
    EXPECT_FALSE(rig.build(3, 4).readOnly);

    rig.build(9, 4);
    // The overlay must be emptied, not left with the text of section 3.
    EXPECT_TRUE(rig.overlay.isEmpty()) << "a section that is not there";
}

TEST(QuestionPage, ScriptPageRunsAfterTheGapsWithTheirValues) {
    QuestionRig rig;
    // Five lines go in and three come out: outer blanks are trimmed and blank lines dropped.
    rig.writeScript(4, {"  .b = a * 2  ", "", "   ", "b + 1 =", "end."});
    rig.quadrix.variables.set('c', 9);
    const QuestionPageState page = rig.build(1, 4);
    EXPECT_TRUE(page.quadrixScriptPage);
    EXPECT_FALSE(page.quadrixResultPage);
    EXPECT_EQ(page.script, (QStringList{".b = a * 2", "b + 1 =", "end."}));
    EXPECT_EQ(page.scriptCopy, page.script);
    EXPECT_EQ(rig.gaps.calls, QStringList{QStringLiteral("prepare(1,0)")});
    // The gaps stored a = 5 first, so b = 5 * 2 = 10 and b + 1 = 11. Had the script run before
    // them, a would not yet be 5.
    EXPECT_EQ(rig.quadrix.area.richEdit1.lines(), (QStringList{".b = a * 2 = 10.00", "b+1 = 11.00", "end."}));
    EXPECT_EQ(rig.quadrix.variables.get('a'), 5.0);
    EXPECT_EQ(rig.quadrix.variables.get('c'), 9.0) << "a page script keeps the variables";
}

TEST(QuestionPage, ResultPageRunsFirstAndFillsTheFormulaTexts) {
    QuestionRig rig;
    rig.writeScript(7, {"setfun1(x^2+1)", "setfun2(2*x)", ".z = 7", "end."});
    const QuestionPageState page = rig.build(2, 7);
    EXPECT_TRUE(page.quadrixScriptPage);
    EXPECT_TRUE(page.quadrixResultPage);
    // The answer list is cleared before the gaps are prepared; the plain script page above logs no
    // such call.
    EXPECT_EQ(rig.gaps.calls, (QStringList{"clearAnswerList", "prepare(1,1)"}));
    EXPECT_EQ(rig.gaps.zWhenPrepared, 7.0) << "the gaps see the script's values";
    // setfun1 and setfun2 supply the texts for [funtex1] and [funtex2], put in as written and
    // without their brackets.
    EXPECT_EQ(rig.overlay.toPlainText(), QStringLiteral("Term x^2+1 und 2*x @@@\n"));
    EXPECT_FALSE(rig.quadrix.state.scriptErrorFlag);
}

TEST(QuestionPage, PanelsOfTheFirstQuestionPageStayOnScreen) {
    struct Case {
        QRect overlay;
        QPoint test;
        QPoint media;
        int screenWidth = 1920;
        QSize mediaPanel = QSize(300, 300);
    };
    // The test panel goes 5 pixels left of the overlay and 20 above its top: 400 - 200 - 5 = 195
    // and 100 - 20 = 80. The second case would give 100 - 205 = -105 and 20 - 20 = 0, so both are
    // held at 10. The media panel's offset from the overlay's right edge grows with its width: 201
    // at 300, and 1260 - 942 = 318 at 474. In the third case the limit of 30 pixels from the
    // screen edge wins.
    const Case cases[] = {
        {QRect(400, 100, 500, 600), QPoint(400 - 200 - 5, 80), QPoint(900 - 201, 80)},
        {QRect(100, 20, 500, 600), QPoint(10, 10), QPoint(600 - 201, 10)}, // left and top held at 10
        // 1280 x 1024: the overlay of 1240 would put the panel of 474 at 942, 136 pixels past the edge.
        {QRect(20, 47, 1240, 930), QPoint(10, 27), QPoint(1280 - 474 - 30, 27), 1280, QSize(474, 474)},
    };
    for (const Case& c : cases) {
        const QuestionPanelPlaces places =
            placeQuestionPanels(c.overlay, QSize(200, 300), c.mediaPanel, c.screenWidth);
        EXPECT_EQ(places.testPanel, c.test);
        EXPECT_EQ(places.mediaPanel, c.media);
    }
}

} // namespace
