/*
 * Turns the file name a script gives into an existing path, and a path into a decoded JPEG. Both
 * steps signal failure with an empty value: an empty path fails to open and so ends as a null
 * image. The picture's size is read before decoding, because it decides between refusal, decoding
 * as is and scaling.
 */
#include "quadrix/pictureio.h"

#include "system/jpegdecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace quadrix {
namespace {

// The existing file `name` in `folder` with any case, or empty.
QString matchIgnoringCase(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The exact spelling wins, so "a.jpg" stays reachable beside "A.JPG"; otherwise the first
    // match in the listing is taken.
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

// Only the last path component is matched without case; folder names must be spelled as on disk.
QString findIgnoringCase(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile()) return path;
    if (info.fileName().isEmpty()) return {};
    return matchIgnoringCase(info.path(), info.fileName());
}

} // namespace

QString findPictureFile(const QString& name, const QString& dataFolder) {
    QString path = name.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty()) return {};
    const QString direct = findIgnoringCase(path);
    if (!direct.isEmpty()) return direct;
    if (dataFolder.isEmpty()) return {};
    return findIgnoringCase(QDir(dataFolder).filePath(path));
}

QImage loadPicture(const QString& path, int side, bool fit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    platform::JpegDecoder decoder;
    const QSize size = decoder.readSize(bytes);
    if (!size.isValid() || size.isEmpty()) return {};
    if (!fit) {
        // Widening to qint64 before multiplying keeps huge dimensions from overflowing int.
        if (qint64(size.width()) * size.height() > kMaxUnscaledPicturePixels) return {};
        return decoder.decode(bytes);
    }
    const int longer = size.height() < size.width() ? size.width() : size.height();
    // For 4000 x 3000 and side 500 the factor is 0.125, giving 500 x 375.
    const double factor = double(side) / longer;
    const QSize scaled(std::max(1, int(std::nearbyint(size.width() * factor))),
                       std::max(1, int(std::nearbyint(size.height() * factor))));
    // DCT scaling keeps a huge file cheap: it decodes at the smallest size that still covers the result.
    const QImage decoded = decoder.decode(bytes, scaled);
    if (decoded.isNull()) return {};
    return decoded.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace quadrix
