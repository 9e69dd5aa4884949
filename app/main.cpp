// lumashow: plays the packed show "show.dav" of the folder it is started in,
// or the show it is opened with (lumashow SHOW.dav); `lumashow --export`
// writes the pages of a show as pictures or a PDF handout, without a window.

#include "app/openedshow.h"
#include "app/programwindows.h"
#include "export/showexport.h"
#include "runner/tform1.h"
#include "system/qtdialogs.h"
#include "system/qtkeystate.h"
#include "system/qtscreeninfo.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Qt's own notes (such as a missing XDG_RUNTIME_DIR) would mix into the
// export's messages on stderr. Only fatal errors stay.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int exportPages(int argc, char* argv[]) {
    // Headless whatever display there is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication application(argc, argv);
    return showexport::runExportCommand(QCoreApplication::arguments().mid(2));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--export") == 0) return exportPages(argc, argv);

    QApplication application(argc, argv);
    platform::useGermanQtTexts();
    platform::QtKeyState keys;
    keys.install();
    platform::QtDialogs dialogs;

    const QStringList arguments = QCoreApplication::arguments();
    QString openedShow;
    if (arguments.size() > 1) {
        if (const auto problem = app::openedShowProblem(arguments[1])) {
            std::fprintf(stderr, "lumashow: %s\n", problem->toLocal8Bit().constData());
            dialogs.message(*problem, {}, platform::MessageIcon::Error);
            return 1;
        }
        openedShow = QFileInfo(arguments[1]).absoluteFilePath();
    }

    const platform::ScreenInfo screen = platform::primaryScreenInfo();
    app::ProgramWindows windows(dialogs, keys, screen);
    runner::TForm1& mainWindow = windows.mainWindow();
    dialogs.setOwner(&mainWindow);
    QObject::connect(&mainWindow, &runner::TForm1::programEndRequested, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.showAtStart();
    if (!openedShow.isEmpty()) {
        // The opened show plays as "Start SHOW" plays show.dav, once the window is up.
        mainWindow.setOpenedShow(openedShow);
        QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.startShow(); });
    }
    return application.exec();
}
