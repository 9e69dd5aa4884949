// The Qt pause and formula input boxes, offscreen under QTest keys and clicks.

#include "dialogs/dialogposition.h"
#include "dialogs/pausedialog.h"
#include "dialogs/qtscriptdialogs.h"
#include "dialogs/textinputdialog.h"
#include "dialogs/tform27.h"
#include "dialogs/tform28.h"
#include "support/headlessapp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The base font handed to the boxes; they derive their own size from it and the screen height.
QFont workAreaFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

} // namespace

// The heights sit on both sides of the limits: 1000 still keeps the full 12 points while 1001
// gives 10, and 1200 still gives 10 while 1201 gives 9.
TEST(ScriptBoxesTest, FontIsSmallerOnHighScreens) {
    const std::pair<int, int> cases[] = {{768, 12}, {1000, 12}, {1001, 10}, {1200, 10}, {1201, 9}, {1440, 8}};
    for (const auto& [height, size] : cases)
        EXPECT_EQ(dialogs::scriptBoxFontSize(12, height), size) << height;
}

// Three ways to close the box must stay apart: <Ok> accepts, Esc sets escaped(), and the window's
// close box does neither of these.
TEST(ScriptBoxesTest, PauseBoxClosesWithOkOrEsc) {
    headless::widgetApplication();
    dialogs::PauseDialog box(QStringLiteral("Weiter"), workAreaFont(), 768);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("<Esc><ok>"));
    EXPECT_EQ(box.Label1->text(), QStringLiteral("Weiter"));
    EXPECT_EQ(box.Button1->text(), QStringLiteral("<Ok>"));
    EXPECT_TRUE(box.Button1->font().bold());
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(210, 210, 210));
    // At least 16 average characters wide even for a short text.
    EXPECT_GE(box.Label1->minimumWidth(), 16 * QFontMetrics(box.font()).averageCharWidth());
    box.show();
    QTest::mouseClick(box.Button1, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.escaped());

    dialogs::PauseDialog esc(QStringLiteral("Weiter"), workAreaFont(), 768);
    esc.show();
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_TRUE(esc.escaped());

    // The window's close box only closes the box: the script goes on.
    dialogs::PauseDialog closed(QStringLiteral("Weiter"), workAreaFont(), 768);
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.isVisible());
    EXPECT_FALSE(closed.escaped());

    // The long line comes second, so the width has to follow the longest line and not the first
    // one.
    const QString longLine(120, u'x');
    dialogs::PauseDialog wide(QStringLiteral("kurz\n") + longLine, workAreaFont(), 768);
    EXPECT_GE(wide.Label1->minimumWidth(), QFontMetrics(wide.font()).horizontalAdvance(longLine));
}

// The boxes share one position. It is read when a box opens and written back when the box closes,
// so the next box, even of another class, appears where the last one was left.
TEST(ScriptBoxesTest, BoxesOpenAtTheSharedPositionAndKeepWhereTheyAreLeft) {
    headless::widgetApplication();
    // Set before the box is made, as the value is shared and an earlier test may have changed it.
    dialogs::dialogPosition() = {120, 80};
    dialogs::PauseDialog box(QStringLiteral("Hallo"), workAreaFont(), 768);
    box.show();
    EXPECT_EQ(box.frameGeometry().topLeft(), QPoint(120, 80));
    box.move(300, 200);
    QTest::keyClick(&box, Qt::Key_Return);
    // Return closes the box, and that stores the moved position.
    EXPECT_EQ(dialogs::dialogPosition().point(), box.frameGeometry().topLeft());

    dialogs::TextInputDialog input(QStringLiteral("Text eingeben"), QStringLiteral("Formel"), QString(),
                                   workAreaFont(), 768);
    input.show();
    EXPECT_EQ(input.frameGeometry().topLeft(), dialogs::dialogPosition().point());
}

// text() changes with <Ok> alone. Until then it is the initial text, so a caller that ignores
// okPressed() still gets "x^2" and no half-typed formula.
TEST(ScriptBoxesTest, FormulaInputReturnsTheTypedTextOnlyAfterOk) {
    headless::widgetApplication();
    dialogs::TextInputDialog box(QStringLiteral("Text eingeben"), QStringLiteral("f(x) ="),
                                 QStringLiteral("x^2"), workAreaFont(), 768);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Text eingeben"));
    EXPECT_EQ(box.Edit1->selectedText(), QStringLiteral("x^2")); // fully selected: typing replaces it
    EXPECT_EQ(box.Edit1->maxLength(), 255);
    EXPECT_EQ(box.Edit1->font().pointSize(), box.font().pointSize() + 2);
    // The width is counted in average characters of the box font and so shrinks with it on high
    // screens.
    EXPECT_EQ(box.width(), 45 * QFontMetrics(box.font()).averageCharWidth());
    box.show();
    box.activateWindow();
    // No clearing beforehand: the first key replaces the selected "x^2", otherwise the result
    // would be "x^22*x" or similar.
    QTest::keyClicks(box.Edit1, QStringLiteral("2*x"));
    QTest::keyClick(box.Edit1, Qt::Key_Return);
    EXPECT_TRUE(box.okPressed());
    EXPECT_EQ(box.text(), QStringLiteral("2*x"));

    dialogs::TextInputDialog esc(QStringLiteral("Text eingeben"), QStringLiteral("f(x) ="),
                                 QStringLiteral("x^2"), workAreaFont(), 768);
    esc.show();
    // Typed and then given up, to show that the edit field's content does not reach text().
    QTest::keyClicks(esc.Edit1, QStringLiteral("sin(x)"));
    QTest::keyClick(esc.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(esc.okPressed());
    EXPECT_TRUE(esc.escaped());
    EXPECT_EQ(esc.text(), QStringLiteral("x^2")); // closing without <Ok> leaves the initial text

    // The close box leaves the initial text as well, but it is no Esc.
    dialogs::TextInputDialog closed(QStringLiteral("Text eingeben"), QStringLiteral("f(x) ="),
                                    QStringLiteral("x^2"), workAreaFont(), 768);
    closed.show();
    QTest::keyClicks(closed.Edit1, QStringLiteral("sin(x)"));
    closed.close();
    EXPECT_FALSE(closed.okPressed());
    EXPECT_FALSE(closed.escaped());
    EXPECT_EQ(closed.text(), QStringLiteral("x^2"));
}

// Goes through the port that scripts use instead of the box classes themselves.
TEST(ScriptBoxesTest, TheProgramsBoxPortRunsThemModally) {
    headless::widgetApplication();
    const platform::ScreenInfo screen = platform::ScreenInfo::of(1024, 768);
    // The port needs these two forms even though the test opens neither. They are declared before
    // it and so are destroyed after it.
    dialogs::TForm27 grid(screen, workAreaFont());
    dialogs::TForm28 selection(screen, workAreaFont());
    dialogs::QtScriptDialogs boxes(grid, selection, workAreaFont(), screen.height);
    // textInput blocks in its own event loop until the box closes, so the keys must be queued
    // beforehand. The timer fires inside that loop, when the box is the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("1/x"));
        QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    const quadrix::TextInputResult r =
        boxes.textInput(QStringLiteral("Text eingeben"), QStringLiteral("Formel"), {});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, QStringLiteral("1/x"));

    // Queued in the same way; pause returns true when the box was left with Esc.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_TRUE(boxes.pause(QStringLiteral("Weiter")));
}
