// Input box prompts as the user sees them: the line breaks of the program's
// texts (CR, as in the [G] box) are lines, not blanks on one line.

#include "dialogs/textinputdialog.h"
#include "support/headlessapp.h"
#include "system/qtdialogs.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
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

// The buttons speak German too, whatever the desktop's language.
TEST(InputBoxes, TheButtonsOfTheInputBoxAndTheQuestionAreGerman) {
    headless::widgetApplication();
    QStringList texts;
    const auto collectAndClose = [&texts](bool accept) {
        QTimer::singleShot(0, [&texts, accept] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                texts.append(button->text().remove(QLatin1Char('&')));
            if (auto* input = qobject_cast<QInputDialog*>(box)) {
                input->reject();
            } else if (auto* question = qobject_cast<QMessageBox*>(box)) {
                question->button(accept ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
    };
    platform::QtDialogs dialogs;
    collectAndClose(false);
    EXPECT_EQ(dialogs.input(QStringLiteral("Bildformat"), QStringLiteral("?"), QStringLiteral("0")),
              std::nullopt);
    collectAndClose(true);
    EXPECT_TRUE(dialogs.question(QStringLiteral("Wirklich?"), QStringLiteral("Frage")));
    collectAndClose(false);
    EXPECT_FALSE(dialogs.question(QStringLiteral("Wirklich?"), QStringLiteral("Frage")));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Abbrechen", "Ja", "Ja", "Nein", "Nein", "OK"}));
}
