// Input box prompts as the user sees them: the line breaks of the program's
// texts (CR, as in the [G] box) are lines, not blanks on one line.

#include "dialogs/textinputdialog.h"
#include "support/headlessapp.h"
#include "system/qtdialogs.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kThreeLines =
    QStringLiteral("Nummer (8),  Abmessungen (800 x 600)\nSprung zur Bildnummer 1 bis 8\n ");

// The label holds three lines and is as high as three lines of its font.
void expectThreeLines(const QLabel* label, const QString& prompt) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), kThreeLines) << prompt.toStdString();
    EXPECT_GE(label->sizeHint().height(), 3 * QFontMetrics(label->font()).lineSpacing() - 3)
        << prompt.toStdString();
}

const QString kPrompts[] = {
    QStringLiteral("Nummer (8),  Abmessungen (800 x 600)\rSprung zur Bildnummer 1 bis 8\r "),
    QStringLiteral("Nummer (8),  Abmessungen (800 x 600)\r\nSprung zur Bildnummer 1 bis 8\r\n "),
    kThreeLines,
};

} // namespace

TEST(InputBoxes, TheProgramsInputBoxBreaksItsPromptAtCarriageReturns) {
    headless::widgetApplication();
    for (const QString& prompt : kPrompts) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            expectThreeLines(box->findChild<QLabel*>(), prompt);
            box->setTextValue(QStringLiteral("5"));
            box->accept();
        });
        platform::QtDialogs dialogs;
        EXPECT_EQ(dialogs.input(QStringLiteral("Bildwahl"), prompt, QStringLiteral("1")),
                  QStringLiteral("5"));
        EXPECT_TRUE(seen);
    }
}

TEST(InputBoxes, TheScriptsFormulaInputBreaksItsPromptAtCarriageReturns) {
    headless::widgetApplication();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    for (const QString& prompt : kPrompts) {
        dialogs::TextInputDialog box(QStringLiteral("Text eingeben"), prompt, QString(), font, 768);
        expectThreeLines(box.Label1, prompt);
    }
}
