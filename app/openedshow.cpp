/*
 * Checks a path in three steps (it exists, it is a file, its pack directory is sound) and returns
 * the German message of the first step that fails, or nullopt.
 */
#include "app/openedshow.h"

#include "pack/extraction.h"

#include <QDir>
#include <QFileInfo>

namespace app {

std::optional<QString> openedShowProblem(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("Datei \"") + QDir::toNativeSeparators(info.absoluteFilePath()) +
               QStringLiteral("\" nicht gefunden !");
    // A folder passes exists() too, so it is turned away here, before its path reaches the pack
    // check.
    if (!info.isFile())
        return QStringLiteral("\"") + QDir::toNativeSeparators(info.absoluteFilePath()) +
               QStringLiteral("\" ist keine Datei, sondern ein Ordner !");
    const pack::ResourceFileCheck check = pack::checkResourceFile(info.absoluteFilePath());
    // A show with some damaged entries still plays its intact pages.
    if (!check.directorySound())
        return QStringLiteral("Die Datei ") + info.fileName() + QStringLiteral(" ist keine Show: ") +
               check.reason;
    return std::nullopt;
}

} // namespace app
