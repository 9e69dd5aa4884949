// "Start SHOW" without a show.dav, through the real pack window: its message,
// then "SHOW wurde abgebrochen!", and the start screen exactly as before.

#include "tform1_testsupport.h"

#include "pack/tform8.h"
#include "runner/packwindow.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

namespace {

using tform1test::MainWindowTest;
using tform1test::ScreenSnapshot;

// Leaves the modal pack window once it has reported, or after a time limit
// so that a pack window that never reports cannot hang the test.
void closePackWindowWhenReported(const platform::ScriptedDialogs& dialogs) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, &dialogs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (dialogs.messages().isEmpty() && clock->elapsed() < 5000) return;
        modal->close();
        poll->stop();
        poll->deleteLater();
        delete clock;
    });
    poll->start(20);
}

TEST_F(MainWindowTest, MissingShowFileCancelsTheShowAndKeepsTheStartScreen) {
    auto form = makeWindow();
    pack::TForm8 packWindow(m_dialogs, form->screen());
    runner::PackWindowOf<pack::TForm8> port(packWindow);
    form->setPackWindow(&port);
    QApplication::processEvents(); // the window system settles the window state
    const ScreenSnapshot before = ScreenSnapshot::of(*form);
    ASSERT_FALSE(QFileInfo::exists(m_start + QStringLiteral("/show.dav")));

    closePackWindowWhenReported(m_dialogs);
    form->startShow();

    EXPECT_EQ(m_dialogs.messages(), (QStringList{QStringLiteral("Datei \"") + m_start +
                                                     QStringLiteral("/show.dav\" nicht gefunden !"),
                                                 QStringLiteral("SHOW wurde abgebrochen!")}));
    EXPECT_EQ(m_dialogs.records().back().at, form->frameGeometry().topLeft() + QPoint(10, 10));
    EXPECT_EQ(ScreenSnapshot::of(*form), before);
    EXPECT_FALSE(form->state().run.startedFromPack);
    EXPECT_FALSE(QFileInfo::exists(extractionFolder() + QStringLiteral("/archiv.txt")));

    // "Start SHOW" can be pressed again and fails the same way.
    m_dialogs.clear();
    closePackWindowWhenReported(m_dialogs);
    form->startShow();
    EXPECT_EQ(m_dialogs.messages().size(), 2);
    EXPECT_EQ(ScreenSnapshot::of(*form), before);
}

} // namespace
