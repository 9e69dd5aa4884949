#pragma once
// One QApplication for the window tests (offscreen platform under ctest).

#include <QApplication>

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "dialogs_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
