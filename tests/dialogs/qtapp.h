#pragma once
// One QApplication for the window tests (offscreen platform under ctest). It
// is never destroyed: Qt's own statics are gone by the time a static
// QApplication would be, and tearing it down then crashes at exit.

#include <QApplication>

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "dialogs_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
