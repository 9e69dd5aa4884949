#pragma once
// Every picture a page may show, behind one entry point: JPEG through the one
// JPEG decoder (DCT scaling, EXIF orientation, all colour models), PNG, WebP,
// GIF (the first frame) and BMP through Qt's image readers. All of them come
// out as the same opaque RGB32 picture; transparent parts are laid on black.
// The format is told by the file's first bytes, not by its name, and only
// these five formats are ever handed to a reader.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

enum class PictureFormat { Unknown, Jpeg, Png, WebP, Gif, Bmp };

PictureFormat pictureFormatOf(const QByteArray& bytes);

// True for the names of picture pages: .jpg, .jpeg, .png, .webp, .gif, .bmp (any case).
bool hasPictureSuffix(const QString& name);

// Files above this size are not read at all (memory bound for hostile files).
inline constexpr qint64 kMaxPictureFileBytes = 256LL * 1024 * 1024;

enum class PictureProblem { None, Unreadable, UnknownFormat, Damaged, TooLarge };

// The picture at least as large as `coverBox` where the format can decode
// smaller (JPEG), else at its own size; turned the right way up. A null image
// on failure, `problem` (when given) says why.
QImage loadPicture(const QByteArray& bytes, QSize coverBox = {}, PictureProblem* problem = nullptr);
QImage loadPicture(const QString& path, QSize coverBox = {}, PictureProblem* problem = nullptr);

// Width and height as the picture will be shown (turned), from the header
// only; an invalid size when it cannot be shown.
QSize readPictureSize(const QByteArray& bytes);

// Whether a file can be shown as a picture page, and why not: the whole
// picture is decoded (small, where the format allows), so damage in the
// middle or a missing end is found too.
struct PictureCheck {
    PictureProblem problem = PictureProblem::None;
    QSize size; // as shown, when known
    bool ok() const { return problem == PictureProblem::None; }
};
PictureCheck checkPicture(const QByteArray& bytes);
PictureCheck checkPicture(const QString& path);

// The checker's German text for a problem (empty for None).
QString pictureProblemText(PictureProblem problem);

} // namespace platform
