// The picture loader of picture pages: the format told by the first bytes,
// the size from the header, the check of the whole picture and the loaded
// picture, at a small box taken from the last byte and, when the header
// promises at most a million pixels, at full size. A loaded picture is always
// the opaque RGB32 picture of the header's size (or the box's, for JPEG).
#include "fuzzapp.h"
#include "system/pictureloader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const platform::PictureFormat format = platform::pictureFormatOf(bytes);
    const QSize header = platform::readPictureSize(bytes);
    if (format == platform::PictureFormat::Unknown && header.isValid()) fail("a size for an unknown format");
    const bool small = header.isValid() && qint64(header.width()) * header.height() <= 1'000'000;
    // Large pictures only where the loader decodes them small.
    if (!small && format != platform::PictureFormat::Jpeg) return 0;

    const platform::PictureCheck check = platform::checkPicture(bytes);
    if (check.ok() && !header.isValid()) fail("checked sound without a size");
    const int side = size > 0 ? 1 + data[size - 1] % 40 : 8;
    platform::PictureProblem problem = platform::PictureProblem::None;
    const QImage boxed = platform::loadPicture(bytes, QSize(side, side), &problem);
    if (boxed.isNull() != (problem != platform::PictureProblem::None))
        fail("a problem and a picture disagree");
    if (!boxed.isNull() && boxed.format() != QImage::Format_RGB32) fail("a picture not in RGB32");
    if (small) {
        const QImage full = platform::loadPicture(bytes, QSize(), &problem);
        if (!full.isNull() && full.size() != header) fail("a loaded picture other than its header size");
    }
    return 0;
}
