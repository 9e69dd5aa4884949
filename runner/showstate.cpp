/*
 * Prepares the folder a show is extracted to and reads the start folder path kept in its
 * averz.stm. prepareExtractionFolder() fetches the newest such file before it claims its own
 * folder, since claiming may remove the old one, and then writes the bytes unchanged into the new
 * folder. readStartFolderFile() is the place where they are decoded.
 */
#include "runner/showstate.h"

#include "system/folders.h"
#include "system/showfolder.h"
#include "system/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace runner {

namespace {

// The start folder file of the program started last (its extraction folder
// is removed when this program claims its own, once that program has ended).
QByteArray newestStartFolderFile(const QString& tempFolder) {
    const QFileInfoList folders =
        QDir(tempFolder)
            .entryInfoList({QStringLiteral("SHOW"), QStringLiteral("SHOW-*")},
                           QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Time);
    // QDir::Time lists the most recently modified folder first; one whose file is a link or cannot
    // be opened is passed over for the next older.
    for (const QFileInfo& folder : folders) {
        QFile file(folder.filePath() + QStringLiteral("/averz.stm"));
        if (!QFileInfo(file.fileName()).isSymLink() && file.open(QIODevice::ReadOnly))
            return file.read(4 + 4096);
    }
    return {};
}

} // namespace

ExtractionFolder prepareExtractionFolder(const QString& tempFolder, const QString& currentFolder) {
    const bool inTemp = !tempFolder.isEmpty();
    const QByteArray startFolderFile = inTemp ? newestStartFolderFile(tempFolder) : QByteArray();
    ExtractionFolder result;
    result.path = platform::extractionFolderPath(tempFolder, currentFolder);
    if (result.path.isEmpty() || !platform::ensurePrivateFolder(result.path)) {
        result.failureMessage = inTemp ? QStringLiteral("Abbruch: Interner Fehler (1)")
                                       : QStringLiteral("Abbruch: Externer Fehler (1)");
        return result;
    }
    const QString own = result.path + QStringLiteral("/averz.stm");
    if (!startFolderFile.isEmpty() && !QFileInfo::exists(own)) {
        QFile file(own);
        // NewOnly fails if the file has appeared since the check above, so an existing one is not
        // overwritten.
        if (file.open(QIODevice::NewOnly)) file.write(startFolderFile);
    }
    return result;
}

QString readStartFolderFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(4 + 4096); // a folder path is never longer
    if (bytes.size() < 4) return {};
    const auto byte = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(bytes[i])); };
    // The bytes 2C 01 00 00 give 44 + 256 = 300. The cast through unsigned char keeps bytes from
    // 80 hex up from turning negative.
    const quint32 length = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    if (length > static_cast<quint32>(bytes.size() - 4)) return {};
    // Windows-1252, or UTF-8 for a folder 1252 cannot spell (1252 with umlauts is never valid UTF-8).
    const QByteArrayView folder(bytes.constData() + 4, length);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(folder);
    // hasError() tells something only after decode(): a lone FC byte, "ü" in Windows-1252, is an
    // error in UTF-8 and leads to the 1252 reading.
    return utf8.hasError() ? platform::fromCp1252(folder) : text;
}

} // namespace runner
