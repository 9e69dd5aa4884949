#pragma once
// The one JPEG decoder of the program (libjpeg-turbo through the libjpeg
// API): 24-bit pixels, best quality. When a picture will be shown smaller
// than it is, it decodes with DCT scaling to the smallest size that still
// covers the target box, which looks the same after the final stretch and is
// much faster. Grayscale, YCbCr, RGB, CMYK and YCCK files all give the same
// RGB32 picture, and the camera's EXIF orientation is applied after decoding:
// every size and picture it gives out is the turned one, so callers fit and
// draw it without knowing that it was turned.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

class JpegDecoder {
public:
    // Pictures above this many pixels are refused (memory bound for hostile files).
    static constexpr qint64 kMaxPixels = 120'000'000;

    // Decodes a file; `coverBox` (when valid) lets the decoder scale down by
    // 1/2, 1/4 or 1/8 as long as the turned result stays at least that large
    // in both directions. A null image on any failure; lastError() tells why.
    QImage decodeFile(const QString& path, QSize coverBox = {});
    QImage decode(const QByteArray& bytes, QSize coverBox = {});

    // Width and height from the header only (turned as the picture will be
    // shown); invalid size on failure.
    QSize readSize(const QByteArray& bytes);
    // The EXIF orientation 1..8 of the file (1 without one or on failure).
    int readOrientation(const QByteArray& bytes);

    // Writes the picture as a JPEG file (quality 0..100). False on failure.
    // The file carries no EXIF, so a decoded (already turned) picture is
    // written the right way up and is never turned a second time.
    bool encodeFile(const QImage& picture, const QString& path, int quality = 90);
    QByteArray encode(const QImage& picture, int quality = 90);

    QString lastError() const { return m_lastError; }
    // Of the last decode: the orientation it applied, and whether the data
    // ended before the picture did (the missing part is left grey).
    int lastOrientation() const { return m_lastOrientation; }
    bool lastTruncated() const { return m_lastTruncated; }

private:
    QString m_lastError;
    int m_lastOrientation = 1;
    bool m_lastTruncated = false;
};

} // namespace platform
