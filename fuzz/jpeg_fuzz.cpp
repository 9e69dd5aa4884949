// The JPEG decoder and the EXIF reader. The input is read as an APP1 payload
// by the EXIF reader and as a JPEG file by the decoder: the header size, the
// orientation, a decode scaled to a small box taken from the first byte, and
// a decode at full size when the header promises at most a million pixels.
// A decoded picture must have the size the header reading promised.
#include "system/exiforientation.h"
#include "system/jpegdecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, QSize a, QSize b) {
    std::fprintf(stderr, "%s: %dx%d against %dx%d\n", what, a.width(), a.height(), b.width(), b.height());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int exif = platform::exifOrientation(data, size);
    if (exif < 1 || exif > 8) std::abort();

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    platform::JpegDecoder decoder;
    const QSize header = decoder.readSize(bytes);
    const int orientation = decoder.readOrientation(bytes);
    if (orientation < 1 || orientation > 8) std::abort();
    if (!header.isValid()) {
        if (!decoder.decode(bytes, QSize(8, 8)).isNull()) fail("decoded without a header", {}, {});
        return 0;
    }

    const int side = size > 0 ? 1 + data[0] % 48 : 8;
    const QSize box(side, side * 3 / 4 + 1);
    const QImage small = decoder.decode(bytes, box);
    if (!small.isNull()) {
        const QSize shown = header.boundedTo(box);
        if (small.width() < shown.width() || small.height() < shown.height())
            fail("scaled below the box", small.size(), box);
        if (small.width() > header.width() || small.height() > header.height())
            fail("scaled above the picture", small.size(), header);
    }
    if (qint64(header.width()) * header.height() <= 1'000'000) {
        const QImage full = decoder.decode(bytes);
        if (!full.isNull() && full.size() != header)
            fail("full size other than the header", full.size(), header);
    }
    return 0;
}
