/*
 * Loads, measures and checks pictures held in memory or in files. The leading bytes choose the
 * path, not the file name: JPEG data goes to JpegDecoder, the other known formats through a Qt
 * image reader. The path overloads read the whole file and pass the bytes to the overloads that
 * take bytes. Loading gives an opaque, already turned picture or a null one, with the reason in an
 * optional PictureProblem; checking decodes the picture as well but keeps only its size and
 * problem.
 */
#include "system/pictureloader.h"

#include "system/jpegdecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace platform {
namespace {

// Qt's readers refuse to allocate more than this; it matches the pixel limit at 4 bytes a pixel.
constexpr int kAllocationLimitMiB = int(JpegDecoder::kMaxPixels * 4 / (1024 * 1024)) + 1;

// JPEG and unknown data have no Qt reader name here; callers deal with both before they build a
// Reader.
const char* readerFormat(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::WebP:
        return "webp";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Bmp:
        return "bmp";
    default:
        return nullptr;
    }
}

void setProblem(PictureProblem* out, PictureProblem problem) {
    if (out) *out = problem;
}

// Opaque RGB32; what is transparent shows the black behind it.
QImage onBlack(const QImage& picture) {
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    QImage result(picture.size(), QImage::Format_RGB32);
    if (result.isNull()) return result;
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    return result;
}

// buffer must stay declared before reader: members are destroyed in reverse order, and the reader
// holds a pointer to the buffer. For the same reason a Reader should stay where it was built.
struct Reader {
    QBuffer buffer;
    QImageReader reader;
    Reader(const QByteArray& bytes, PictureFormat format) : buffer() {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(readerFormat(format));
        reader.setAutoTransform(true);
        reader.setAllocationLimit(kAllocationLimitMiB);
    }
};

// Size as shown from a Qt reader, or the problem that stops it.
PictureProblem readerSize(QImageReader& reader, QSize& size) {
    if (!reader.canRead()) return PictureProblem::UnknownFormat;
    size = reader.size();
    if (!size.isValid() || size.isEmpty()) return PictureProblem::Damaged;
    // 12000 x 10000 is exactly the limit and passes; one column more is refused before decoding
    // starts.
    if (qint64(size.width()) * size.height() > JpegDecoder::kMaxPixels) return PictureProblem::TooLarge;
    // size() is the stored size, before the automatic transform. Qt's Rotate90 bit is also part of
    // the 270 degree turn and of the mirrored quarter turns, so this one test finds the cases that
    // swap sides. loadOther compares the result with the picture it has read.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
    return PictureProblem::None;
}

QImage loadOther(const QByteArray& bytes, PictureFormat format, PictureProblem* problem) {
    Reader r(bytes, format);
    QSize size;
    const PictureProblem sizeProblem = readerSize(r.reader, size);
    if (sizeProblem != PictureProblem::None) {
        setProblem(problem, sizeProblem);
        return {};
    }
    QImage picture;
    // A file whose picture is not as large as its header says (a GIF frame of
    // no size off its screen) is damaged: the page is fitted by the header.
    if (!r.reader.read(&picture) || picture.isNull() || picture.size() != size) {
        setProblem(problem, PictureProblem::Damaged);
        return {};
    }
    return onBlack(picture);
}

QImage loadJpeg(const QByteArray& bytes, QSize coverBox, PictureProblem* problem, bool* truncated = nullptr) {
    JpegDecoder decoder;
    // The header is read separately because decode returns the same null image for each failure;
    // here an oversized picture can still be told from a damaged one.
    const QSize size = decoder.readSize(bytes);
    if (!size.isValid()) {
        setProblem(problem, PictureProblem::Damaged);
        return {};
    }
    if (qint64(size.width()) * size.height() > JpegDecoder::kMaxPixels) {
        setProblem(problem, PictureProblem::TooLarge);
        return {};
    }
    QImage picture = decoder.decode(bytes, coverBox);
    if (picture.isNull()) setProblem(problem, PictureProblem::Damaged);
    // A truncated file still yields its picture and sets no problem here. The caller decides:
    // loadPicture shows what there is, checkPicture reports damage.
    if (truncated) *truncated = decoder.lastTruncated();
    return picture;
}

bool readFile(const QString& path, QByteArray& bytes, PictureProblem& problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = PictureProblem::Unreadable;
        return false;
    }
    // Checked before readAll, so an oversized file is never brought into memory. `problem` is
    // written only on failure and must be initialised by the caller.
    if (file.size() > kMaxPictureFileBytes) {
        problem = PictureProblem::TooLarge;
        return false;
    }
    bytes = file.readAll();
    return true;
}

} // namespace

PictureFormat pictureFormatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\xff\xd8\xff")) return PictureFormat::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return PictureFormat::Png;
    // RIFF is a container for other media too, so the type at bytes 8 to 11 decides; bytes 4 to 7
    // between them hold a length.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return PictureFormat::WebP;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return PictureFormat::Gif;
    if (bytes.startsWith("BM")) return PictureFormat::Bmp;
    return PictureFormat::Unknown;
}

// Looks at the end of the name only and opens nothing: "a.JPG" matches, "a.jpg.txt" does not.
bool hasPictureSuffix(const QString& name) {
    static const char* const kSuffixes[] = {".jpg", ".jpeg", ".png", ".webp", ".gif", ".bmp"};
    for (const char* suffix : kSuffixes)
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
    return false;
}

QImage loadPicture(const QByteArray& bytes, QSize coverBox, PictureProblem* problem) {
    // Clears what the caller's variable held before, because the loaders below write to it only
    // when something fails.
    setProblem(problem, PictureProblem::None);
    const PictureFormat format = pictureFormatOf(bytes);
    if (format == PictureFormat::Jpeg) return loadJpeg(bytes, coverBox, problem);
    if (format == PictureFormat::Unknown) {
        // Empty data has no signature either, but counts as damaged and not as a foreign format.
        setProblem(problem, bytes.isEmpty() ? PictureProblem::Damaged : PictureProblem::UnknownFormat);
        return {};
    }
    return loadOther(bytes, format, problem);
}

QImage loadPicture(const QString& path, QSize coverBox, PictureProblem* problem) {
    QByteArray bytes;
    PictureProblem fileProblem = PictureProblem::None;
    if (!readFile(path, bytes, fileProblem)) {
        setProblem(problem, fileProblem);
        return {};
    }
    return loadPicture(bytes, coverBox, problem);
}

QSize readPictureSize(const QByteArray& bytes) {
    const PictureFormat format = pictureFormatOf(bytes);
    if (format == PictureFormat::Jpeg) return JpegDecoder().readSize(bytes);
    if (format == PictureFormat::Unknown) return {};
    Reader r(bytes, format);
    QSize size;
    return readerSize(r.reader, size) == PictureProblem::None ? size : QSize();
}

PictureCheck checkPicture(const QByteArray& bytes) {
    PictureCheck check;
    QImage picture;
    if (pictureFormatOf(bytes) == PictureFormat::Jpeg) {
        bool truncated = false;
        // 1 x 1 lets the decoder take its smallest scale: every byte is still read.
        picture = loadJpeg(bytes, QSize(1, 1), &check.problem, &truncated);
        if (!picture.isNull() && truncated) check.problem = PictureProblem::Damaged;
        // The decoded picture is scaled down, 4000 x 3000 to 500 x 375 for example, so the full
        // size comes from the header.
        if (check.ok()) check.size = JpegDecoder().readSize(bytes);
        return check;
    }
    picture = loadPicture(bytes, {}, &check.problem);
    // Qt readers decode at full size here, so the picture itself gives the size, already turned.
    if (check.ok()) check.size = picture.size();
    return check;
}

PictureCheck checkPicture(const QString& path) {
    QByteArray bytes;
    PictureCheck check;
    if (!readFile(path, bytes, check.problem)) return check;
    return checkPicture(bytes);
}

QString pictureProblemText(PictureProblem problem) {
    switch (problem) {
    case PictureProblem::None:
        return {};
    case PictureProblem::Unreadable:
        return QStringLiteral("Bilddatei nicht lesbar");
    case PictureProblem::UnknownFormat:
        return QStringLiteral("unbekanntes Bildformat");
    case PictureProblem::Damaged:
        return QStringLiteral("Bild beschädigt");
    case PictureProblem::TooLarge:
        // The number in this text repeats JpegDecoder::kMaxPixels and has to be changed together
        // with it.
        return QStringLiteral("Bild zu groß (über 120 Millionen Bildpunkte)");
    }
    return {};
}

} // namespace platform
