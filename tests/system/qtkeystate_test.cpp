#include "support/headlessapp.h"
#include "system/qtkeystate.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using platform::PolledKey;

// Esc and F2 as the polling loops see them: pressed in the window, and pressed
// in a modal dialog, which counts only while that dialog is open.
TEST(QtKeyState, AKeyADialogTookIsForgottenWhenTheDialogCloses) {
    headless::widgetApplication();
    platform::QtKeyState keys;
    keys.install();
    QWidget window;
    window.show();

    QTest::keyPress(&window, Qt::Key_Escape);
    EXPECT_TRUE(keys.isDown(PolledKey::Esc));
    QTest::keyRelease(&window, Qt::Key_Escape);
    EXPECT_FALSE(keys.isDown(PolledKey::Esc));
    EXPECT_TRUE(keys.pressedSincePoll(PolledKey::Esc));
    EXPECT_FALSE(keys.pressedSincePoll(PolledKey::Esc));

    QDialog dialog(&window);
    bool seenInDialog = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyPress(&dialog, Qt::Key_F2); // a loop the dialog runs polls it
        seenInDialog = keys.pressedSincePoll(PolledKey::F2);
        QTest::keyPress(&dialog, Qt::Key_F2);
        QTest::keyPress(&dialog, Qt::Key_Escape); // closes the dialog on the press
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(seenInDialog);
    EXPECT_FALSE(keys.isDown(PolledKey::Esc)) << "still held, but the dialog's";
    QTest::keyRelease(&window, Qt::Key_Escape);
    EXPECT_FALSE(keys.pressedSincePoll(PolledKey::Esc));
    EXPECT_FALSE(keys.pressedSincePoll(PolledKey::F2));
    EXPECT_FALSE(keys.isDown(PolledKey::F2));

    QTest::keyClick(&window, Qt::Key_Escape); // the window's own keys count again
    EXPECT_TRUE(keys.pressedSincePoll(PolledKey::Esc));
}
