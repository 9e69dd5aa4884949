#pragma once
// The one JPEG decoder of the program (libjpeg-turbo through the libjpeg
// API): 24-bit pixels, best quality. When a picture will be shown smaller
// than it is, it decodes with DCT scaling to the smallest size that still
// covers the target box, which looks the same after the final stretch and is
// much faster.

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
    // 1/2, 1/4 or 1/8 as long as the result stays at least that large in both
    // directions. A null image on any failure; lastError() tells why.
    QImage decodeFile(const QString& path, QSize coverBox = {});
    QImage decode(const QByteArray& bytes, QSize coverBox = {});

    // Width and height from the header only; invalid size on failure.
    QSize readSize(const QByteArray& bytes);

    // Writes the picture as a JPEG file (quality 0..100). False on failure.
    bool encodeFile(const QImage& picture, const QString& path, int quality = 90);
    QByteArray encode(const QImage& picture, int quality = 90);

    QString lastError() const { return m_lastError; }

private:
    QString m_lastError;
};

} // namespace platform
