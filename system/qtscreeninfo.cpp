/*
 * Takes size and rounded logical DPI from Qt's primary screen, or ScreenInfo's defaults when there
 * is none.
 */
#include "system/qtscreeninfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

ScreenInfo primaryScreenInfo() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return ScreenInfo{};
    const QRect g = screen->geometry();
    return ScreenInfo{g.width(), g.height(), qRound(screen->logicalDotsPerInch())};
}

} // namespace platform
