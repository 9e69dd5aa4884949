#include "system/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace platform {

QStringList addFontFile(const QString& file) {
    if (!QGuiApplication::instance()) return {}; // the font table needs the application
    const int id = QFontDatabase::addApplicationFont(file);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
}

} // namespace platform
