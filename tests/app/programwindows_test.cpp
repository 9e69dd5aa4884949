// The program's eight windows: created in their fixed order with their
// captions, only the main window meant to be shown.

#include "app/programwindows.h"
#include "pack/tform8.h"
#include "runner/tform1.h"
#include "support/headlessapp.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgramWindows, CreatedInOrderWithTheirCaptions) {
    headless::widgetApplication();
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    app::ProgramWindows windows(dialogs, keys, platform::ScreenInfo::of(1280, 1024));

    struct Expected {
        const char* className;
        const char* caption;
    };
    const Expected expected[] = {
        {"runner::TForm1", "lumashow"},
        {"pack::TForm8", "PACK und UNPACK von DAV-Dateien"},
        {"recorder::TForm30", "OrvSound"},
        {"calculator::TForm13", "RENKO - Taschenrechner"},
        {"app::TForm2", "QUADRIX, Programmieren in Mathematik"},
        {"runner::TForm3", "Testprotokoll"},
        {"dialogs::TForm27", "Dateneingabe (Tab/Ret/Esc/Ok)"},
        {"dialogs::TForm28", "Auswahlbox"},
    };
    const QList<QWidget*> created = windows.inCreationOrder();
    ASSERT_EQ(created.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(created[i]->metaObject()->className(), expected[i].className);
        EXPECT_EQ(created[i]->windowTitle(), QString::fromUtf8(expected[i].caption));
        EXPECT_TRUE(created[i]->isWindow());
        EXPECT_FALSE(created[i]->isVisible()) << "nothing is shown before the program shows the main window";
    }
    // The windows that open on demand are dialogs (modal when opened); the
    // work area and the protocol window never open.
    for (int i : {1, 2, 3, 6, 7})
        EXPECT_NE(qobject_cast<QDialog*>(created[i]), nullptr) << i;
    for (int i : {0, 4, 5})
        EXPECT_EQ(qobject_cast<QDialog*>(created[i]), nullptr) << i;
    EXPECT_TRUE(dialogs.records().empty());

    windows.showAtStart();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(created[i]->isVisible(), i == 0) << i;
}

} // namespace
