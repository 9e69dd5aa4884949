// lumashow: plays the packed show "show.dav" of the folder it is started in.

#include "app/programwindows.h"
#include "runner/tform1.h"
#include "system/qtdialogs.h"
#include "system/qtkeystate.h"
#include "system/qtscreeninfo.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::QtKeyState keys;
    keys.install();
    platform::QtDialogs dialogs;
    const platform::ScreenInfo screen = platform::primaryScreenInfo();

    app::ProgramWindows windows(dialogs, keys, screen);
    runner::TForm1& mainWindow = windows.mainWindow();
    dialogs.setOwner(&mainWindow);
    QObject::connect(&mainWindow, &runner::TForm1::programEndRequested, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.showAtStart();
    return application.exec();
}
