/*
 * Asks the user, encodes the visible picture once, and writes the same JPEG bytes to up to two
 * places: the running show's file and a fresh file under the data folder. The two writes are
 * independent, so a skipped or failed show file does not stop the lasting copy. Only the lasting
 * copy decides which closing message appears; the outcome reports both results to the caller.
 */
#include "runner/imagetools/picturesaver.h"

#include "runner/showfiles.h"
#include "system/jpegdecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace runner::imagetools {

namespace {

// QSaveFile collects the bytes in a temporary file and replaces the target only in commit(), so a
// short write returns early and leaves an existing picture as it was.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) return false;
    return file.commit();
}

} // namespace

QString PictureSaver::freePath(const QString& folder, const QString& name) {
    const QFileInfo info(name);
    // Only the last suffix is cut: "a.b.png" gives "a.b". A name like ".jpg" has an empty base and
    // becomes "bild".
    const QString base = info.completeBaseName().isEmpty() ? QStringLiteral("bild") : info.completeBaseName();
    const QDir dir(folder);
    QString candidate = dir.filePath(base + QStringLiteral(".jpg"));
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".jpg"));
    return candidate;
}

SaveOutcome PictureSaver::save(const SaveRequest& request, const QImage& picture) {
    SaveOutcome outcome;
    // asked stays false here, while a refused question returns with asked true and nothing
    // written.
    if (!request.showRunning || picture.isNull()) return outcome;
    const QString& name = request.pictureName;
    outcome.asked = true;
    if (!m_dialogs.question(QLatin1Char('"') + name + QStringLiteral("\"  wirklich speichern ?     "),
                            QStringLiteral("Frage")))
        return outcome;

    platform::JpegDecoder encoder;
    const QByteArray jpeg = encoder.encode(picture, 90);
    if (jpeg.isEmpty()) {
        m_dialogs.message(QLatin1Char('"') + name + QStringLiteral("\" konnte nicht gespeichert werden !"),
                          {}, platform::MessageIcon::Warning);
        return outcome;
    }

    // The running show: the page's own file, found only inside the show folder.
    if (ShowFiles::isSafeName(name)) {
        const ShowFiles files(request.showFolder);
        QString target = files.path(name);
        // When files.path() yields nothing, the name is joined to the show folder directly, so
        // there is still a target to write.
        if (target.isEmpty()) target = QDir(request.showFolder).filePath(name);
        outcome.showFileWritten = writeFile(target, jpeg);
    }

    // What the teacher keeps after the show has ended.
    const QString folder = QDir(request.dataFolder).filePath(QStringLiteral("bilder"));
    // The empty check must come before mkpath: without a data folder the path would be the
    // relative "bilder", created in the working directory.
    if (!request.dataFolder.isEmpty() && QDir().mkpath(folder)) {
        const QString path = freePath(folder, QFileInfo(name).fileName());
        if (writeFile(path, jpeg)) outcome.lastingPath = path;
    }

    if (outcome.lastingPath.isEmpty()) {
        m_dialogs.message(QLatin1Char('"') + name +
                              QStringLiteral("\" konnte nicht dauerhaft gespeichert werden !") +
                              QStringLiteral("\n\nOrdner: ") + QDir::toNativeSeparators(folder),
                          {}, platform::MessageIcon::Warning);
        return outcome;
    }
    m_dialogs.message(QStringLiteral(" \"") + name + QStringLiteral("\" gespeichert ...") +
                      QStringLiteral("\n\nDas Bild bleibt nach der Show erhalten in:\n") +
                      QDir::toNativeSeparators(outcome.lastingPath));
    return outcome;
}

} // namespace runner::imagetools
