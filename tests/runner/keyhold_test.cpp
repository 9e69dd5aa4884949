/*
 * Sends key events through KeyHold and checks which ones it holds back while a run is on and after
 * it has ended. KeyHold remembers keys between calls, so the first test puts its steps through one
 * object and their order matters. The second test shows that a mouse event is left alone.
 */
#include "runner/keyhold.h"

#include "support/headlessapp.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using runner::KeyHold;

namespace {

// `running` is passed to holdBack, `heldBack` is the answer expected from it, and `why` is printed
// when the two differ.
struct Step {
    QEvent::Type type;
    int key;
    bool running;
    bool heldBack;
    const char* why;
};

// One hold through a run and after it: what is pressed during the run keeps
// its releases back until it is pressed anew; other keys pass afterwards.
TEST(KeyHoldTest, KeysPressedDuringARunKeepTheirReleasesBackUntilPressedAnew) {
    headless::guiApplication();
    // Esc is pressed with running true, so its release is still held back once running is false.
    // The press after the run clears that, and the last release passes. Space and Right were not
    // pressed during the run and are not held.
    const Step steps[] = {
        {QEvent::KeyPress, Qt::Key_Space, false, false, "before the run a key passes"},
        {QEvent::KeyRelease, Qt::Key_Space, false, false, "and so does its release"},
        {QEvent::ShortcutOverride, Qt::Key_Escape, true, true, "the shortcut check during the run"},
        {QEvent::KeyPress, Qt::Key_Escape, true, true, "Esc pressed during the run"},
        {QEvent::KeyRelease, Qt::Key_Escape, true, true, "its release during the run"},
        {QEvent::KeyRelease, Qt::Key_Escape, false, true, "a repeat's release after the run"},
        {QEvent::KeyRelease, Qt::Key_Right, false, false, "a key not pressed during the run"},
        {QEvent::ShortcutOverride, Qt::Key_Escape, false, false, "no shortcut check is held after the run"},
        {QEvent::KeyPress, Qt::Key_Escape, false, false, "Esc pressed anew after the run"},
        {QEvent::KeyRelease, Qt::Key_Escape, false, false, "now its release acts"},
    };
    KeyHold hold;
    for (const Step& step : steps) {
        QKeyEvent event(step.type, step.key, Qt::NoModifier);
        EXPECT_EQ(hold.holdBack(event, step.running), step.heldBack) << step.why;
    }
}

TEST(KeyHoldTest, OnlyKeyEventsAreItsToDecide) {
    headless::guiApplication();
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    const QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(KeyHold::isKeyEvent(press));
    EXPECT_FALSE(KeyHold::isKeyEvent(click));
    KeyHold hold;
    // running is true, which holds back a key press, but makes no difference for a click.
    EXPECT_FALSE(hold.holdBack(click, true)) << "a click is the caller's to hold";
}

} // namespace
