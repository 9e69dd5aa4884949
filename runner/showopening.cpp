/*
 * Works out the path of the show to extract and, when that file turns out to be missing, asks for
 * another. Only paths pass through here; no show is opened or read.
 */
#include "runner/showopening.h"

#include <QDir>
#include <QFileInfo>

namespace runner {

QString showToStart(const QString& openedFile, const QString& startFolder) {
    if (!openedFile.isEmpty()) return openedFile;
    // An opened file wins; otherwise a start folder of "/home/shows" gives "/home/shows/show.dav",
    // whether or not that file exists.
    return QDir(startFolder).absoluteFilePath(QStringLiteral("show.dav"));
}

QString openShowCaption() {
    return QStringLiteral("SHOW öffnen");
}

QString openShowFilter() {
    return QStringLiteral("LUMASHOW-Show (*.dav)");
}

std::optional<QString> chooseOtherShow(platform::Dialogs& dialogs, const QString& resourceFile,
                                       const QString& startFolder) {
    if (QFileInfo::exists(resourceFile)) return std::nullopt;
    const auto chosen = dialogs.openFileName(openShowCaption(), startFolder, openShowFilter());
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return QFileInfo(*chosen).absoluteFilePath();
}

} // namespace runner
