/*
 * Hands out the process's single Qt application object, creating it on the first request and
 * checking the type of an existing one on later requests.
 */
#include "support/headlessapp.h"

#include <QApplication>
#include <QGuiApplication>

namespace headless {
namespace {

// Qt keeps references to argc and argv for the application's whole life, so they are globals, and
// the name is a writable array.
int g_argc = 1;
char g_name[] = "lumashow_headless";
char* g_argv[] = {g_name, nullptr};

void chooseOffscreenPlatform() {
    // Qt reads this variable while the application is constructed, so it has to be set before
    // that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

QGuiApplication& guiApplication() {
    if (QCoreApplication::instance()) {
        auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        // qFatal() ends the program, so the dereference below sees a valid pointer.
        if (!existing) qFatal("headless::guiApplication: a QCoreApplication exists already");
        return *existing;
    }
    chooseOffscreenPlatform();
    return *new QGuiApplication(g_argc, g_argv);
}

QApplication& widgetApplication() {
    if (QCoreApplication::instance()) {
        auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!existing) qFatal("headless::widgetApplication: a QGuiApplication exists already");
        return *existing;
    }
    chooseOffscreenPlatform();
    return *new QApplication(g_argc, g_argv);
}

} // namespace headless
