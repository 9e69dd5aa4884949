// The calculator window offscreen, driven by real key and mouse events.

#include "calculator/tform13.h"
#include "expression/variabletable.h"
#include "quadrix/state.h"
#include "support/headlessapp.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The window works on the program-wide variables and settings, which outlive a single test. Each
// test gets a new fixture with its own dialogs and keys, but the shared state must be reset by
// hand.
class CalculatorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt allows no widget before the application object exists.
        headless::widgetApplication();
        // Without these two resets a value left by one test, such as w = 7 or 4 decimals, would
        // show up in the next.
        expression::variables().clear();
        quadrix::state().decimalPlaces = 2;
    }
    // Shows the form and waits until it is on screen, so that the simulated keys and clicks find a
    // live window. A failed wait leaves only this helper, not the calling test.
    void open(calculator::TForm13& form) {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
};

// Types at the caret and does not clear the entry first. After an answer this still starts afresh,
// because the answer is selected and the first character replaces it.
void typeAndEnter(QLineEdit* edit, const QString& text) {
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// One long session in a single window. Each step builds on the entry, selection and stored formula
// left by the step before, so steps cannot be moved or removed singly.
TEST_F(CalculatorWindow, KeysOfTheEntry) {
    calculator::TForm13 form(dialogs, keys, platform::ScreenInfo::of(1024, 768));
    open(form);
    EXPECT_EQ(form.Edit1->text(), QString()) << "opening clears the entry";

    typeAndEnter(form.Edit1, QStringLiteral("3,5*2"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("7"));
    EXPECT_EQ(form.Edit1->selectedText(), QStringLiteral("7")) << "typing replaces the answer";
    EXPECT_TRUE(form.isVisible()) << "Enter is the entry's, not a default button's";

    QTest::keyClick(form.Edit1, Qt::Key_F11); // replaces the selected answer
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("sqrt()"));
    // F11 left the caret between the parentheses, so the 9 lands inside, and F12 puts ^2 right
    // behind it.
    QTest::keyClicks(form.Edit1, QStringLiteral("9"));
    QTest::keyClick(form.Edit1, Qt::Key_F12);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("sqrt(9^2)"));
    // F3 has to come before F1, which overwrites the formula in the entry with its answer.
    QTest::keyClick(form.Edit1, Qt::Key_F3);
    QTest::keyClick(form.Edit1, Qt::Key_F1);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("9"));
    // The answer 9 is still selected. End drops the selection, otherwise the plus sign would
    // replace the 9 instead of following it.
    QTest::keyClick(form.Edit1, Qt::Key_End);
    QTest::keyClicks(form.Edit1, QStringLiteral("+"));
    QTest::keyClick(form.Edit1, Qt::Key_F4);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("9+sqrt(9^2)"));
    QTest::keyClick(form.Edit1, Qt::Key_Enter); // the keypad's Enter
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("18"));

    // Adds the 18 on show, then the 2 typed next. Hence n = 2, x = 18 + 2 = 20 and y = 324 + 4 =
    // 328.
    QTest::keyClick(form.Edit1, Qt::Key_F8);
    typeAndEnter(form.Edit1, QStringLiteral("2"));
    QTest::keyClick(form.Edit1, Qt::Key_F8);
    QTest::keyClick(form.Edit1, Qt::Key_F9);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("n = 2"));
    QTest::keyClick(form.Edit1, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("x = 20.00"));
    QTest::keyClick(form.Edit1, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("y = 328.00"));

    ASSERT_NE(form.Label7, nullptr);
    EXPECT_FALSE(form.Label7->isHidden());
    QTest::keyClick(form.Edit1, Qt::Key_F6, Qt::ShiftModifier);
    for (QLabel* l : {form.Label7, form.Label11, form.Label12, form.Label13, form.Label14, form.Label15})
        EXPECT_TRUE(l->isHidden());
    EXPECT_FALSE(form.helpLabels().front()->isHidden()) << "only the command lines go";

    // Replaced so that F10 starts no real program and the missing calculator can be played
    // through.
    form.setDesktopCalculatorStarter([] { return false; });
    QTest::keyClick(form.Edit1, Qt::Key_F10);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Calculator nicht gefunden")});

    dialogs.addAnswer(QStringLiteral("4"));
    typeAndEnter(form.Edit1, QStringLiteral("1/3"));
    QTest::keyClick(form.Edit1, Qt::Key_F7);
    EXPECT_EQ(quadrix::state().decimalPlaces, 4) << "shared with QUADRIX";
    // F7 rewrites the number shown and does not evaluate again: the entry held 0.33, so the result
    // is 0.3300 and not 0.3333.
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("0.3300"));

    QTest::keyClick(form.Edit1, Qt::Key_F2);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(CalculatorWindow, VariableListAfterAnAssignment) {
    calculator::TForm13 form(dialogs, keys, platform::ScreenInfo::of(1024, 768));
    open(form);
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Variablenspeicher gesperrt !")});
    EXPECT_TRUE(form.RichEdit1->isHidden());
    EXPECT_EQ(form.Label8->text(), QStringLiteral("Speicher mit 26 Variable: < a bis z >"));

    QTest::keyClick(form.Edit1, Qt::Key_F11, Qt::ShiftModifier);
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_FALSE(form.RichEdit1->isHidden());
    // The click on the button must hand the focus back, or the user's next keys would miss the
    // entry.
    EXPECT_TRUE(form.Edit1->hasFocus());

    typeAndEnter(form.Edit1, QStringLiteral("w = 5"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("5"));
    EXPECT_EQ(expression::variables().get('w'), 5.0);
    const QTextCursor caret = form.RichEdit1->textCursor();
    // Blocks count from 0, and w is the 23rd letter.
    EXPECT_EQ(caret.blockNumber(), 22);
    EXPECT_EQ(caret.block().text(), QStringLiteral(" w = 5.00"));
    // One block for each letter, with no empty one behind the last line.
    EXPECT_EQ(form.RichEdit1->document()->blockCount(), 26);
    // Scrolled into view: the caret line lies inside the visible part.
    EXPECT_TRUE(form.RichEdit1->viewport()->rect().contains(form.RichEdit1->cursorRect(caret).center()));

    // cursorRect gives viewport coordinates, so the click below must go to the viewport and not to
    // the text edit itself. The 30 pixels move it sideways only, so it stays on the line of w.
    const QRect line = form.RichEdit1->cursorRect(caret);
    QTest::mouseClick(form.RichEdit1->viewport(), Qt::LeftButton, {}, line.center() + QPoint(30, 0));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("w = "));
    typeAndEnter(form.Edit1, QStringLiteral("7"));
    EXPECT_EQ(expression::variables().get('w'), 7.0);

    QTest::keyClicks(form.Edit1, QStringLiteral("1+"));
    // Shift+F11 has unlocked the list by now, yet this button still answers with the message that
    // it is locked.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1+")) << "a button keeps what was typed";
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Variablenspeicher gesperrt !"));
    EXPECT_EQ(expression::variables().get('w'), 7.0) << "Löschen deletes nothing";
}

TEST_F(CalculatorWindow, ClosingWithAFormulaInTheEntry) {
    calculator::TForm13 form(dialogs, keys, platform::ScreenInfo::of(1024, 768));
    open(form);
    // Set directly in the shared table, which the form reads when it evaluates b/3: 4/3 gives
    // 1.33.
    expression::variables().set('b', 4);
    QTest::keyClicks(form.Edit1, QStringLiteral("b/3"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.calculatorValue(), QStringLiteral("1.33"));

    open(form); // statistics and stored formula survive, the entry starts empty
    EXPECT_EQ(form.Edit1->text(), QString());
    QTest::keyClicks(form.Edit1, QStringLiteral("q"));
    // The value is worked out on this way of closing too, not just by the button: the 1.33 of the
    // first round gives way to the 0 of a single letter.
    form.close(); // the close box
    EXPECT_EQ(form.calculatorValue(), QStringLiteral("0"));
}

// Like the program's key state, each poll lets the events that wait in; here
// the test's own clicks and key presses, then Esc is held at a given poll.
class KeysLettingEventsIn : public platform::KeyState {
public:
    // Runs inside isDown, so its clicks and keys arrive while the search is still on the call
    // stack.
    std::function<void()> eventsAtFirstPoll;
    // The first poll lets the events in, the second still reports Esc as up, and the third stops
    // the search. The search must therefore go on after the events.
    int escAtPoll = 3;
    bool isDown(platform::PolledKey key) override {
        // The counter rises before the call, so a poll made by the events themselves cannot start
        // them again. An empty function is skipped, since calling it would throw.
        if (++m_polls == 1 && eventsAtFirstPoll) eventsAtFirstPoll();
        // From the chosen poll on Esc counts as held. Other keys are never down.
        return key == platform::PolledKey::Esc && m_polls >= escAtPoll;
    }
    // Counts as a poll like isDown, so it does not matter which of the two a search calls.
    bool pressedSincePoll(platform::PolledKey key) override { return isDown(key); }

private:
    int m_polls = 0;
};

TEST_F(CalculatorWindow, EscStopsASearchAndLeavesTheWindowOpen) {
    // pfz of a large prime runs until Esc; nul of a function without a root likewise.
    for (const char* entry : {"pfz(2147483647)", "nul(x^2+1,0,0,1)"}) {
        SCOPED_TRACE(entry);
        // New for each entry, so the poll count starts at 0 again. It stands before the form
        // because the form uses it and must be destroyed first.
        KeysLettingEventsIn searchKeys;
        calculator::TForm13 form(dialogs, searchKeys, platform::ScreenInfo::of(1024, 768));
        open(form);
        searchKeys.eventsAtFirstPoll = [&form] {
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            QTest::keyClicks(form.Edit1, QStringLiteral("77"));
            form.close();
        };
        // Returns only once the search has ended, because the Return key is handled directly. What
        // the events did can be checked right after it.
        typeAndEnter(form.Edit1, QString::fromLatin1(entry));
        EXPECT_TRUE(form.isVisible()) << "no click or close reaches the window during the search";
        // Had the click on Button1 got through, its message would be here. In the same way the
        // next line shows that the typed 77 was dropped.
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(form.Edit1->text(), QStringLiteral(" Fehler "));

        QTest::keyClick(form.Edit1, Qt::Key_Escape); // the Esc that stopped it, once more
        EXPECT_TRUE(form.isVisible()) << "Esc is no way to close the calculator";
        // Closing works again after the search, so the block on input must end with it.
        QTest::keyClick(form.Edit1, Qt::Key_F2);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(CalculatorWindow, ControlsFitTheWindowOnEachScreen) {
    for (const platform::ScreenInfo screen :
         {platform::ScreenInfo::of(1024, 768), platform::ScreenInfo::of(1280, 1024),
          platform::ScreenInfo::of(1920, 1080), platform::ScreenInfo::of(2560, 1440),
          platform::ScreenInfo::of(1024, 768, 120)}) {
        SCOPED_TRACE(screen.width);
        calculator::TForm13 form(dialogs, keys, screen);
        // The form is never shown here, so size, fonts and positions must be final once the
        // constructor is done.
        EXPECT_EQ(form.size(), QSize(form.layoutForScreen().width, form.layoutForScreen().height));
        EXPECT_EQ(form.Edit1->font().pointSize(), form.layoutForScreen().entryFontPoints);
        EXPECT_EQ(form.Edit1->font().family(), QStringLiteral("Arial"));
        EXPECT_FALSE(form.Edit1->font().bold());
        EXPECT_EQ(form.Button1->text(), QStringLiteral("Löschen"));
        EXPECT_EQ(form.Button2->text(), QStringLiteral("Schließen"));
        EXPECT_EQ(form.Button3->text(), QStringLiteral("Variable/Hilfe"));
        // Direct children only: geometry() is relative to the parent, so the parts inside a child
        // widget could not be compared with the form's own rectangle.
        for (QWidget* w : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(form.rect().contains(w->geometry())) << w->metaObject()->className();
        // The help lines sit above the buttons and do not overlap each other.
        const auto& labels = form.helpLabels();
        // Fatal on a wrong count, because the lines below index the list and take its last
        // element.
        ASSERT_EQ(labels.size(), 17u);
        // bottom() is the last pixel row inside a QRect. A label at 20 with height 10 ends at 29,
        // and the next may start at 30.
        for (std::size_t i = 1; i < labels.size(); ++i)
            EXPECT_GE(labels[i]->geometry().top(), labels[i - 1]->geometry().bottom());
        EXPECT_LT(labels.back()->geometry().bottom(), form.Button1->geometry().top());
    }
}

} // namespace
