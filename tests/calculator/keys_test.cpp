// The calculator's key table, statistics, stored formula, variable list,
// buttons, closing value and its layout rule, without a window.

#include "calculator/calculator.h"
#include "calculator/calculatorlayout.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <gtest/gtest.h>

namespace {

using calculator::Calculator;
using calculator::CalculatorKey;
using calculator::Modifiers;

// Everything a Calculator needs, without a window. The calculator works on these very members and
// not on copies: a test that sets decimalPlaces after construction changes what calc uses, and F7
// writes its result back here. The callback given to calc holds this Rig's address, so a copied or
// moved Rig would still count starts in the old one.
struct Rig {
    expression::VariableTable variables;
    int decimalPlaces = 2; // as QUADRIX starts
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    bool desktopCalculatorStarts = true;
    int desktopCalculatorStarted = 0;
    // Has to stay the last member. Members are initialised in the order they are declared, and
    // calc takes the ones above. The callback reads desktopCalculatorStarts at each call, so a
    // test can change the outcome between two key presses.
    Calculator calc{variables, decimalPlaces, dialogs, keys, [this] {
                        ++desktopCalculatorStarted;
                        return desktopCalculatorStarts;
                    }};

    // Types a text as the whole entry (caret at its end) and presses a key.
    void type(const QString& text, CalculatorKey key = CalculatorKey::Enter, Modifiers m = Modifiers::None) {
        calc.setEntryText(text);
        calc.keyDown(key, m);
    }
    QString entry() const { return calc.entry().text; }
    // An empty entry passes as well, since a selection of length 0 from position 0 covers it. The
    // check says something only where the entry is known to hold text.
    bool wholeEntrySelected() const {
        return calc.entry().selectionStart() == 0 &&
               calc.entry().selectionLength() == calc.entry().text.size();
    }
};

TEST(CalculatorKeys, EnterAndF1EvaluateAndSelectTheAnswer) {
    Rig rig;
    rig.type(QStringLiteral("2+3"));
    EXPECT_EQ(rig.entry(), QStringLiteral("5"));
    EXPECT_TRUE(rig.wholeEntrySelected());
    EXPECT_TRUE(rig.calc.takeFocusRequest());
    rig.type(QStringLiteral("2*3"), CalculatorKey::F1);
    EXPECT_EQ(rig.entry(), QStringLiteral("6"));
    rig.type(QString());
    EXPECT_EQ(rig.entry(), QString()) << "an empty entry is not evaluated";
}

// F3 stores the entry, F4 inserts the stored text, F11 and F12 insert fixed texts. The cursor
// values checked here decide where the user's next character lands.
TEST(CalculatorKeys, StoredFormulaAndInsertionsGoToTheCaret) {
    Rig rig;
    rig.type(QStringLiteral("x^2+1"), CalculatorKey::F3);
    EXPECT_EQ(rig.calc.storedFormula(), QStringLiteral("x^2+1"));
    rig.type(QString(), CalculatorKey::F3);
    EXPECT_EQ(rig.calc.storedFormula(), QStringLiteral("x^2+1")) << "F3 on an empty entry keeps the formula";

    rig.calc.setEntryText(QStringLiteral("int(,0,1)"));
    // Position 4 is just behind "int(". The five characters of x^2+1 go in there, and the caret
    // moves behind them: 4 + 5 = 9.
    rig.calc.entry().setCaret(4);
    rig.calc.keyDown(CalculatorKey::F4, Modifiers::None);
    EXPECT_EQ(rig.entry(), QStringLiteral("int(x^2+1,0,1)"));
    EXPECT_EQ(rig.calc.entry().cursor, 9);

    rig.calc.entry().selectAll(); // a selection is replaced, as typing would
    rig.calc.keyDown(CalculatorKey::F4, Modifiers::None);
    EXPECT_EQ(rig.entry(), QStringLiteral("x^2+1"));

    // The entry grows to 8 characters and the caret stops one before the end, at 7, so that the
    // argument can be typed at once.
    rig.type(QStringLiteral("2*"), CalculatorKey::F11);
    EXPECT_EQ(rig.entry(), QStringLiteral("2*sqrt()"));
    EXPECT_EQ(rig.calc.entry().cursor, 7) << "the caret stands between the parentheses";
    rig.type(QStringLiteral("3"), CalculatorKey::F12);
    EXPECT_EQ(rig.entry(), QStringLiteral("3^2"));
    rig.type(QStringLiteral("3"), CalculatorKey::F11, Modifiers::CtrlOnly);
    EXPECT_EQ(rig.entry(), QStringLiteral("3")) << "Ctrl+F11 inserts nothing";
    // Modifiers other than Ctrl alone or Shift alone count as none for F11. Shift alone does not
    // insert but unlocks the variable list, as the variable list test shows.
    rig.type(QStringLiteral("3"), CalculatorKey::F11, Modifiers::Other);
    EXPECT_EQ(rig.entry(), QStringLiteral("3sqrt()"));
}

// An answer from 0 to 14 is taken, with blanks around it ignored. One out of range or not a number
// sets 2, and Esc leaves the setting alone. The number in the entry is then written again with the
// new decimals, which rounds 2.7 to 3 for 0 decimals.
TEST(CalculatorKeys, F7AsksForTheDecimals) {
    struct Case {
        const char* answer;
        int decimals;
        const char* entryAfter;
    };
    const Case cases[] = {
        {"5", 5, "2.70000"}, {" 0 ", 0, "3"},    {"14", 14, "2.70000000000000"},
        {"15", 2, "2.70"},   {"abc", 2, "2.70"}, {"ESC", 7, "2.7000000"}, // Esc keeps the current value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Rig rig;
        // Starting at 7 and not at the default 2 tells the two outcomes apart: "15" and "abc" must
        // end at 2, Esc must stay at 7.
        rig.decimalPlaces = 7;
        // Queued before the key press, because the dialog is answered while keyDown is still
        // running.
        rig.dialogs.addAnswer(QString::fromUtf8(c.answer));
        rig.type(QStringLiteral("2.7"), CalculatorKey::F7);
        EXPECT_EQ(rig.decimalPlaces, c.decimals);
        EXPECT_EQ(rig.entry().toStdString(), c.entryAfter);
        // Fatal on failure, since the next lines index the first record.
        ASSERT_EQ(rig.dialogs.records().size(), 1u);
        EXPECT_EQ(rig.dialogs.records()[0].caption, QStringLiteral(" Dezimalstellen (0...14) "));
        EXPECT_EQ(rig.dialogs.records()[0].text,
                  QStringLiteral("gültig nur für den aktuellen Aufruf des Rechners"));
        // Without decimals the point goes too: 0 gives "0", 5 gives "0.00000".
        const QString zero =
            c.decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(c.decimals, u'0');
        EXPECT_EQ(rig.calc.variableLines()[0], QStringLiteral(" a = ") + zero)
            << "the variable list is written with the new decimals";
    }
    Rig rig;
    rig.type(QStringLiteral("z = 1"), CalculatorKey::F7);
    EXPECT_EQ(rig.entry(), QStringLiteral("z = 1")) << "an entry that is no number stays";
    rig.type(QStringLiteral("1"), CalculatorKey::F7, Modifiers::CtrlOnly);
    // The single record comes from the plain F7 on "z = 1": the question is asked even if the
    // entry is no number.
    EXPECT_EQ(rig.dialogs.records().size(), 1u) << "Ctrl+F7 asks nothing";
}

// F8 adds the entry to the statistics. F9 shows the count, Shift+F9 the sum and Ctrl+F9 the sum of
// squares. A rejected value must change none of the three.
TEST(CalculatorKeys, StatisticsCountSumAndSquares) {
    Rig rig;
    for (const char* v : {"2", "-3.5", "1E1", "abc"}) {
        rig.type(QString::fromUtf8(v), CalculatorKey::F8);
        EXPECT_TRUE(rig.wholeEntrySelected());
    }
    EXPECT_EQ(rig.entry(), QStringLiteral(" Fehler ")) << "text that is no number";
    // 1E200 itself fits into a double, but its square, 1E400, does not. The value must be refused
    // as a whole, or the count and the sum would include it while the squares do not.
    rig.type(QStringLiteral("1E200"), CalculatorKey::F8);
    EXPECT_EQ(rig.entry(), QStringLiteral(" Fehler ")) << "its square is beyond the range of double";
    EXPECT_EQ(rig.calc.statisticsCount(), 3);
    rig.type(QString(), CalculatorKey::F9);
    EXPECT_EQ(rig.entry(), QStringLiteral("n = 3"));
    rig.type(QString(), CalculatorKey::F9, Modifiers::Other);
    EXPECT_EQ(rig.entry(), QStringLiteral("n = 3"));
    // 2 - 3.5 + 10 = 8.50, and for Ctrl+F9 below 4 + 12.25 + 100 = 116.25.
    rig.type(QString(), CalculatorKey::F9, Modifiers::ShiftOnly);
    EXPECT_EQ(rig.entry(), QStringLiteral("x = 8.50"));
    rig.type(QString(), CalculatorKey::F9, Modifiers::CtrlOnly);
    EXPECT_EQ(rig.entry(), QStringLiteral("y = 116.25"));
    EXPECT_TRUE(rig.wholeEntrySelected());
}

// The callback's return value alone decides: true stays silent, false brings the message box.
TEST(CalculatorKeys, F10StartsTheDesktopCalculatorOrSaysItIsMissing) {
    Rig rig;
    rig.type(QStringLiteral("1"), CalculatorKey::F10);
    EXPECT_EQ(rig.desktopCalculatorStarted, 1);
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());
    rig.desktopCalculatorStarts = false;
    rig.type(QStringLiteral("1"), CalculatorKey::F10);
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Calculator nicht gefunden")});
    EXPECT_TRUE(rig.wholeEntrySelected());
}

TEST(CalculatorKeys, ShiftF6TogglesTheCommandLinesAndF2AsksToClose) {
    Rig rig;
    EXPECT_TRUE(rig.calc.commandLinesVisible());
    // Plain F6 changes nothing and keyDown answers false.
    EXPECT_FALSE(rig.calc.keyDown(CalculatorKey::F6, Modifiers::None));
    EXPECT_TRUE(rig.calc.commandLinesVisible());
    rig.calc.keyDown(CalculatorKey::F6, Modifiers::ShiftOnly);
    EXPECT_FALSE(rig.calc.commandLinesVisible());
    rig.calc.keyDown(CalculatorKey::F6, Modifiers::ShiftOnly);
    EXPECT_TRUE(rig.calc.commandLinesVisible());
    EXPECT_FALSE(rig.calc.takeCloseRequest());
    // F2 closes nothing by itself. It leaves a request that the owner of the calculator has to
    // collect with takeCloseRequest.
    rig.calc.keyDown(CalculatorKey::F2, Modifiers::None);
    EXPECT_TRUE(rig.calc.takeCloseRequest());
}

TEST(CalculatorVariableList, LockedUntilShiftF11) {
    Rig rig;
    rig.calc.activate();
    EXPECT_EQ(rig.calc.headline(), QStringLiteral("Speicher mit 26 Variable: < a bis z >"));
    EXPECT_TRUE(rig.calc.headlineBlue());
    EXPECT_EQ(rig.entry(), QString());
    // Lines count from 0, so the list opens at b.
    EXPECT_EQ(rig.calc.variableLine(), 1);

    rig.calc.deleteClicked();
    rig.calc.variableHelpClicked();
    EXPECT_FALSE(rig.calc.variableListVisible());
    // One message for each of the two refused clicks.
    EXPECT_EQ(rig.dialogs.messages(), QStringList(2, QStringLiteral("Variablenspeicher gesperrt !")));

    rig.calc.keyDown(CalculatorKey::F11, Modifiers::ShiftOnly);
    rig.calc.variableHelpClicked();
    EXPECT_TRUE(rig.calc.variableListVisible());
    // Still two, so the click after unlocking brought no further message.
    EXPECT_EQ(rig.dialogs.messages().size(), 2);

    rig.calc.activate(); // each opening locks it again
    EXPECT_FALSE(rig.calc.variableListUnlocked());
    EXPECT_FALSE(rig.calc.variableListVisible());
}

TEST(CalculatorVariableList, AssignmentRewritesTheListAtItsLetter) {
    Rig rig;
    rig.calc.activate();
    rig.type(QStringLiteral("c = 5"));
    EXPECT_EQ(rig.variables.get('c'), 5.0);
    EXPECT_EQ(rig.calc.variableLines().size(), 26);
    EXPECT_EQ(rig.calc.variableLines()[2], QStringLiteral(" c = 5.00"));
    EXPECT_EQ(rig.calc.variableLines()[25], QStringLiteral(" z = 0.00"));
    EXPECT_EQ(rig.calc.variableLine(), 2);
    rig.calc.refreshVariableList(40);
    EXPECT_EQ(rig.calc.variableLine(), 25) << "clipped to the list";

    // The clicked line loses its leading blank and its value. The caret stands behind "c = " with
    // nothing selected, so the digits typed next complete an assignment instead of replacing the
    // text.
    rig.calc.variableListClicked(QStringLiteral(" c = 5.00"));
    EXPECT_EQ(rig.entry(), QStringLiteral("c = "));
    EXPECT_EQ(rig.calc.entry().cursor, 4);
    EXPECT_EQ(rig.calc.entry().selectionLength(), 0);

    // The list is locked here, as activate() leaves it. The lock does not hold for
    // clearVariables() itself.
    rig.calc.clearVariables();
    EXPECT_EQ(rig.variables.get('c'), 0.0);
}

TEST(CalculatorClosing, LeavesTheValueText) {
    struct Case {
        const char* entry;
        const char* value;
    };
    // Closing does not follow the same rules as Enter. Enter reads 3,5*2 as 7, whereas close()
    // gives 0.00 for 1,5*2. A plain number keeps its digits, and a computed value gets the set
    // decimals.
    const Case cases[] = {
        {"2+3", "5.00"},
        {"1/3", "0.33"},
        {" 12.5 ", "12.5"}, // a number stays as typed
        {"-1,25", "-1.25"}, // ... also with the decimal comma, handed over with the point
        {"1,5*2", "0.00"},  // a formula with a comma is no number
        {"b", "0"},
        {"", ""},
        {"2+", "0.00"}, // invalid: the evaluator's 0
        {"b*2", "14.00"},
        {"z = 10.00", "0.00"},
        {"1E300*1E300", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Rig rig;
        // With b at 7, the entry "b" must still give 0 while "b*2" gives 14.00: a single letter is
        // not looked up.
        rig.variables.set('b', 7);
        rig.calc.setEntryText(QString::fromUtf8(c.entry));
        EXPECT_EQ(rig.calc.close().toStdString(), c.value);
        EXPECT_EQ(rig.calc.calculatorValue().toStdString(), c.value);
    }
    Rig rig;
    rig.calc.setEntryText(QStringLiteral("b"));
    rig.calc.close();
    EXPECT_EQ(rig.entry(), QString()) << "a single letter is cleared";
}

TEST(CalculatorLayoutRule, ScalesOnceForTheScreen) {
    struct Case {
        platform::ScreenInfo screen;
        int width, height, entryFont, listFont;
    };
    // From a width of 1280 on, the size stays at 875 by 700 unless the dpi differ. At 120 dpi the
    // small window shrinks to four fifths: 560 becomes 448, and 448 * 0.8 = 358.4 ends as 358.
    const Case cases[] = {
        {platform::ScreenInfo::of(1024, 768), 560, 448, 14, 10},
        {platform::ScreenInfo::of(1280, 1024), 875, 700, 14, 10},
        {platform::ScreenInfo::of(1920, 1080), 875, 700, 14, 10},
        {platform::ScreenInfo::of(2560, 1440), 875, 700, 14, 10},
        {platform::ScreenInfo::of(1024, 768, 120), 448, 358, 12, 8},
        {platform::ScreenInfo::of(1920, 1080, 120), 700, 560, 12, 8}, // wide: no dpi scaling
    };
    for (const Case& c : cases) {
        // Width and dpi in one number, as two rows share the width 1024: the second of them shows
        // up as 10240120.
        SCOPED_TRACE(c.screen.width * 10000 + c.screen.dotsPerInch);
        const calculator::CalculatorLayout l = calculator::calculatorLayout(c.screen);
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(l.entryFontPoints, c.entryFont);
        EXPECT_EQ(l.listFontPoints, c.listFont);
    }
}

} // namespace
