// TForm27 and TForm28 as real windows, offscreen, driven by QTest key and
// mouse input: what the user does reaches the logic, and the logic's
// geometry reaches the controls.

#include "dialogs/dialogposition.h"
#include "dialogs/scriptboxes.h"
#include "dialogs/tform27.h"
#include "dialogs/tform28.h"
#include "support/headlessapp.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dialogs;
using platform::ScreenInfo;

namespace {

QFont workAreaFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    return f;
}

// visualRect answers in viewport coordinates, so the point must be clicked on the grid's viewport;
// on the grid widget itself it would be off by the frame and any header. Row 0 is fixed because
// the tests work with a single row.
QPoint cellCentre(QTableWidget* grid, int column) {
    return grid->visualRect(grid->model()->index(0, column)).center();
}

// Keys go where the user's would: to the focused widget (the first typed
// key opens the cell editor, which then has the focus).
void typeKeys(const QString& text) {
    // focusWidget is asked again for every character, so from the second key on the text lands in
    // the cell editor. toLatin1 turns a character outside Latin-1 into a null character, so the
    // texts must stay within that set.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The assertion makes sure that an editor was open before Return is sent, so an empty text on a
// cell at rest would fail here. ASSERT leaves only this helper: the calling test goes on after a
// failure.
void typeIntoCurrentCell(const QString& text) {
    typeKeys(text);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The point is worked out once, before the clicks, and both events go to the viewport whose
// coordinates it uses.
void doubleClickCell(TForm27& form, int column) {
    const QPoint at = cellCentre(form.StringGrid1, column);
    QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, at);
}

// open() shows the dialog without blocking, unlike exec(), so the test can go on sending input.
// The wait is needed because focusWidget() is null as long as no window of the program is active.
// It gives up after a timeout and returns false, which callers check with ASSERT_TRUE.
bool openAndActivate(QDialog& dialog) {
    dialog.open();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

} // namespace

// The dialog position is shared by all dialogs and outlives each form. SetUp resets it before
// every test, because a form closed in an earlier test has stored its own place there.
class DataEntryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        headless::widgetApplication();
        dialogPosition() = DialogPosition{120, 340};
    }
};

// Follows one entry from the first key to the result: "abc" is refused and the cell emptied, "1,5"
// becomes "1.5", two bare Returns accept the preset 2 and 3, and Return on the button closes the
// window.
TEST_F(DataEntryWindow, TypingEnterAndTheButtonGiveTheResult) {
    TForm27 form(ScreenInfo::of(1024, 768), workAreaFont());
    // The first argument is the kind of entry and the second the number of columns. Kind 1 shows
    // the given prompt, while kinds 2 and 3 build it from the name.
    form.prepareDataEntry(1, 3, QStringLiteral("a,b,c"), QStringLiteral("Drei Werte:"),
                          QStringLiteral("1,2,3"));
    ASSERT_TRUE(openAndActivate(form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dateneingabe (Tab/Ret/Esc/Ok)"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Drei Werte:"));
    EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), QStringLiteral("2"));

    typeIntoCurrentCell(QStringLiteral("abc"));
    EXPECT_EQ(form.StringGrid1->currentColumn(), 0) << "a bad cell stays current";
    EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), QString());
    typeIntoCurrentCell(QStringLiteral("1,5"));
    EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(form.StringGrid1->currentColumn(), 1);
    // No editor is open now, so Return goes to the grid itself. The first one accepts column 1 and
    // the second accepts column 2, the last, which hands the focus to the button.
    QTest::keyClick(form.StringGrid1, Qt::Key_Return); // "2" unchanged is a number
    QTest::keyClick(form.StringGrid1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1) << "past the last cell the button has the focus";
    EXPECT_EQ(form.StringGrid1->currentColumn(), 0);
    QTest::keyClick(form.Button1, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.DataEntryResult(), QStringLiteral("1.5,2,3"));
    // The result above is still complete although the cells are blank, so the text is joined
    // before the cells are cleared and must be fetched through DataEntryResult, not from the grid.
    EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral(" ")) << "cells are blanked on close";
}

// Closing has to commit the open editor before it joins the cells: "4,25" was never confirmed with
// Enter, yet it arrives with a decimal point beside the untouched 0 of the second column.
TEST_F(DataEntryWindow, ClosingByTheCloseBoxKeepsTypedTextAndStoresThePosition) {
    TForm27 form(ScreenInfo::of(1024, 768), workAreaFont());
    form.prepareDataEntry(2, 2, QStringLiteral("P"), QString(), QStringLiteral("0,0"));
    ASSERT_TRUE(openAndActivate(form));
    EXPECT_EQ(form.pos(), QPoint(120, 340)) << "opens at the shared position";
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Koordinaten von Punkt (Vektor) P"));
    typeKeys(QStringLiteral("4,25")); // still in the editor, no Enter
    // The window is moved away from the 120, 340 of SetUp, so the position check at the end can't
    // pass on the old value.
    form.move(200, 300);
    form.close();
    EXPECT_EQ(form.DataEntryResult(), QStringLiteral("4.25,0"));
    EXPECT_EQ(dialogPosition(), (DialogPosition{200, 300}));
}

// An item editor in Qt normally takes the first Esc for itself and drops the typed text, leaving
// the dialog open. Here a single Esc must reach the dialog, and the typed 9 must replace the
// preset 1.
TEST_F(DataEntryWindow, OneEscClosesAlsoWhileACellIsBeingEdited) {
    TForm27 form(ScreenInfo::of(1920, 1080), workAreaFont());
    form.prepareDataEntry(1, 3, QStringLiteral("a,b,c"), QStringLiteral("Drei Werte:"),
                          QStringLiteral("1,2,3"));
    ASSERT_TRUE(openAndActivate(form));
    typeKeys(QStringLiteral("9"));
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    // The escape is reported by its own flag next to the text, so a caller has to ask for both.
    EXPECT_TRUE(form.escaped());
    EXPECT_EQ(form.DataEntryResult(), QStringLiteral("9,2,3"));
}

// The first callback shows the calculator and the second supplies its value. A double click takes
// the value in both cases; setCalculatorOnDoubleClick decides whether the calculator is shown as
// well.
TEST_F(DataEntryWindow, DoubleClickTakesTheCalculatorValue) {
    TForm27 form(ScreenInfo::of(1024, 768), workAreaFont());
    int calculatorShown = 0;
    form.setCalculator([&] { ++calculatorShown; }, [] { return QStringLiteral("42.5"); });
    // The prompt text "?" alone doesn't switch the calculator on: the counter is still 0 after the
    // first double click.
    form.prepareDataEntry(1, 2, QStringLiteral("a,b"), QStringLiteral("?"), QStringLiteral("1,2"));
    ASSERT_TRUE(openAndActivate(form));
    doubleClickCell(form, 1);
    EXPECT_EQ(calculatorShown, 0) << "only an input asked with ? opens the calculator";
    EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), QStringLiteral("42.5"));
    form.setCalculatorOnDoubleClick(true);
    doubleClickCell(form, 0);
    EXPECT_EQ(calculatorShown, 1);
    form.accept();
    EXPECT_EQ(form.DataEntryResult(), QStringLiteral("42.5,42.5"));
}

// Checks that the controls stand where the logic's layout puts them. With a grid base of 400, one
// column gives 400 / 4 + 30 = 130 and three give 300 + 30 = 330.
TEST_F(DataEntryWindow, ControlsTakeTheGeometryForOneAndThreeColumns) {
    for (int n : {1, 3}) {
        TForm27 form(ScreenInfo::of(1024, 768), workAreaFont());
        form.prepareDataEntry(1, n, QString(), QStringLiteral("Wert:"), QString());
        ASSERT_TRUE(openAndActivate(form));
        // The layout is read after the window has opened, because activation completes it with the
        // size of the label.
        const DataEntryLayout& l = form.logic().layout();
        EXPECT_EQ(form.StringGrid1->geometry(), QRect(l.gridLeft, l.gridTop, l.gridWidth, l.gridHeight)) << n;
        EXPECT_EQ(form.StringGrid1->columnWidth(0), l.columnWidth) << n;
        EXPECT_EQ(form.Button1->geometry(), QRect(l.buttonLeft, l.gridTop, l.buttonWidth, l.buttonHeight))
            << n;
        // size() leaves out the window frame, so it can be compared with the client size of the
        // layout.
        EXPECT_EQ(form.size(), QSize(l.clientWidth, l.clientHeight)) << n;
        EXPECT_EQ(form.Label1->pos(), QPoint(5, l.labelTop)) << n;
        EXPECT_EQ(l.gridWidth, n == 1 ? 130 : 330) << n;
        form.reject();
    }
}

// Uses another start position than the data entry tests and resets it before each test, since
// closing a selection box overwrites the shared value too.
class SelectionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        headless::widgetApplication();
        dialogPosition() = DialogPosition{50, 60};
    }
    // Finds a choice by its visible text, at any depth below the group. The result is null when no
    // button has that text, so it must be checked before a click.
    QRadioButton* button(TForm28& form, const QString& text) {
        for (QRadioButton* b : form.RadioGroup1->findChildren<QRadioButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
};

// A count of 3 makes four buttons, "1", "2", "3" and "0". The mouse click is the whole
// interaction: it sets the result and closes the window without a further confirmation.
TEST_F(SelectionWindow, AClickPicksAndCloses) {
    struct Row {
        const char* clicked;
        int result;
    } rows[] = {{"3", 3}, {"0", 0}, {"1", 1}};
    for (const Row& r : rows) {
        TForm28 form(ScreenInfo::of(1024, 768), workAreaFont());
        form.setSelectionText(QStringLiteral("Welche Zahl?"));
        form.setSelectionCount(3);
        ASSERT_TRUE(openAndActivate(form));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Auswahlbox"));
        EXPECT_EQ(form.Label1->text(), QStringLiteral("Welche Zahl?"));
        EXPECT_EQ(form.RadioGroup1->findChildren<QRadioButton*>().size(), 4);
        QRadioButton* b = button(form, QString::fromLatin1(r.clicked));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << r.clicked;
        EXPECT_EQ(form.SelectionResult(), r.result) << r.clicked;
    }
}

// One form is opened three times to show that nothing carries over: Esc gives -1, the close box
// then gives 0 and not the old -1, and an arrow key then gives 1.
TEST_F(SelectionWindow, EscCloseBoxAndArrowKeys) {
    TForm28 form(ScreenInfo::of(1024, 768), workAreaFont());
    form.setSelectionCount(2);
    ASSERT_TRUE(openAndActivate(form));
    EXPECT_EQ(form.pos(), QPoint(50, 60));
    QTest::keyClick(form.RadioGroup1, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SelectionResult(), -1);

    ASSERT_TRUE(openAndActivate(form)); // a new activation: no pick, no escape
    EXPECT_EQ(form.RadioGroup1->findChildren<QRadioButton*>().size(), 3) << "the old items are replaced";
    form.move(70, 80);
    form.close();
    // 0 stands for closing without a pick and is also what the "0" button returns, so a caller
    // can't tell the two apart; Esc is the case with its own value.
    EXPECT_EQ(form.SelectionResult(), 0);
    EXPECT_EQ(dialogPosition(), (DialogPosition{70, 80}));

    ASSERT_TRUE(openAndActivate(form));
    QTest::keyClick(form.RadioGroup1, Qt::Key_Right); // the keyboard picks the first item
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SelectionResult(), 1);
}

// Every choice takes 400 / 8 = 50 pixels and the "0" button adds one more, so the group is 100
// wide for n = 1 and 200 for n = 3. The label starts 10 below the group's height of 56.
TEST_F(SelectionWindow, GeometryForOneAndThreeChoices) {
    for (int n : {1, 3}) {
        TForm28 form(ScreenInfo::of(1024, 768), workAreaFont());
        form.setSelectionText(QStringLiteral("?"));
        form.setSelectionCount(n);
        ASSERT_TRUE(openAndActivate(form));
        const SelectionLayout& l = form.logic().layout();
        EXPECT_EQ(form.RadioGroup1->geometry(), QRect(5, 0, (400 / 8) * (n + 1), 56)) << n;
        EXPECT_EQ(form.Label1->pos(), QPoint(5, 66)) << n;
        EXPECT_EQ(form.size(), QSize(l.clientWidth, l.clientHeight)) << n;
        form.reject();
    }
}

// A prompt is shown as the script wrote it, also when it looks like markup.
TEST(DialogPrompts, ShowTheirTextAsWritten) {
    headless::widgetApplication();
    // The texts mix real tags with a lone "<" and an ampersand, which rich text would swallow or
    // treat specially.
    for (const char* text : {"<b>Zahl</b> mit a<b:", "<i>x</i> & <br>y"}) {
        const QString prompt = QString::fromLatin1(text);
        TForm27 grid(ScreenInfo::of(1024, 768), workAreaFont());
        grid.prepareDataEntry(1, 1, QStringLiteral("a"), prompt, QStringLiteral("1"));
        ASSERT_TRUE(openAndActivate(grid));
        // The label must be at least as wide as the raw string in its own font. Rendered as
        // markup, the tags would vanish and the label would come out narrower.
        EXPECT_GE(grid.Label1->width(), QFontMetrics(grid.Label1->font()).horizontalAdvance(prompt)) << text;
        grid.reject();

        TForm28 box(ScreenInfo::of(1920, 1080), workAreaFont());
        box.setSelectionText(prompt);
        box.setSelectionCount(2);
        ASSERT_TRUE(openAndActivate(box));
        EXPECT_GE(box.Label1->width(), QFontMetrics(box.Label1->font()).horizontalAdvance(prompt)) << text;
        box.reject();
    }
}

// Both calls block in a modal event loop, so the user's actions are queued with timers before the
// call and run inside that loop.
TEST(ScriptBoxes, TheGridAndTheSelectionRunModallyForAStatement) {
    headless::widgetApplication();
    TForm27 grid(ScreenInfo::of(1024, 768), workAreaFont());
    quadrix::DataEntryRequest request;
    // No prompt is set in the request: kind 3 builds it from the name, as the label check below
    // shows.
    request.kind = 3;
    request.columns = 3;
    request.names = QStringLiteral("P");
    request.values = QStringLiteral("1,2,3");
    QTimer::singleShot(0, &grid, [&grid] {
        if (QTest::qWaitForWindowExposed(&grid)) QTest::keyClick(grid.StringGrid1, Qt::Key_Escape);
    });
    // A window that never shows must fail the test, not hang it.
    bool gridTimedOut = false;
    // done() ends the modal loop, so the blocked call returns and the flag fails the test. After a
    // normal run the timer may still fire while the second box is open; it then finds the grid
    // hidden and does nothing.
    QTimer::singleShot(20000, &grid, [&grid, &gridTimedOut] {
        if (!grid.isVisible()) return;
        gridTimedOut = true;
        grid.done(QDialog::Rejected);
    });
    const quadrix::DataEntryResult entered = showDataEntry(grid, request);
    ASSERT_FALSE(gridTimedOut);
    EXPECT_TRUE(entered.escaped);
    // Leaving with Esc still delivers the values, here the untouched presets.
    EXPECT_EQ(entered.text, QStringLiteral("1,2,3"));
    EXPECT_EQ(grid.Label1->text(), QStringLiteral("Koordinaten von Punkt (Vektor) P"));

    TForm28 box(ScreenInfo::of(1024, 768), workAreaFont());
    QTimer::singleShot(0, &box, [&box] {
        if (!QTest::qWaitForWindowExposed(&box)) return;
        for (QRadioButton* b : box.RadioGroup1->findChildren<QRadioButton*>())
            if (b->text() == QStringLiteral("2")) QTest::mouseClick(b, Qt::LeftButton);
    });
    bool boxTimedOut = false;
    QTimer::singleShot(20000, &box, [&box, &boxTimedOut] {
        if (!box.isVisible()) return;
        boxTimedOut = true;
        box.done(QDialog::Rejected);
    });
    // Four choices are offered and the queued click on "2" closes the box, so the call returns 2.
    EXPECT_EQ(showSelection(box, QStringLiteral("Wie viele?"), 4), 2);
    ASSERT_FALSE(boxTimedOut);
    EXPECT_EQ(box.Label1->text(), QStringLiteral("Wie viele?"));
}
