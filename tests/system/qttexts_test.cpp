// Qt's own dialogs speak German once the program has installed Qt's German texts.

#include "support/headlessapp.h"
#include "system/qtdialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(QtTexts, QtsOwnButtonsAndDialogsSpeakGerman) {
    headless::widgetApplication();
    ASSERT_TRUE(platform::useGermanQtTexts()) << "Qt's German texts (qt6-translations-l10n) are missing";
    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("Öffnen"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    // The file dialog's own labels come from the same texts.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
}
