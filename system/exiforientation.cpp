/*
 * Reads the orientation value out of an EXIF block and writes decoded rows to the place that value
 * gives them. The two halves share no state: the number exifOrientation returns is handed to
 * turnRows with each strip of rows. Offsets in the TIFF data count from the byte after the
 * six-byte header, in the byte order the data itself declares.
 */
#include "system/exiforientation.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

struct TiffReader {
    const unsigned char* data;
    std::size_t size;
    bool bigEndian;

    // Comparing with size - offset avoids a sum that could wrap: size 8, offset 6 and count 4 test
    // 4 <= 2 and fail. u16 and u32 check nothing themselves, so a has() call must cover their
    // bytes first.
    bool has(std::size_t offset, std::size_t count) const { return offset <= size && count <= size - offset; }
    unsigned u16(std::size_t offset) const {
        const unsigned a = data[offset], b = data[offset + 1];
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    }
    std::uint32_t u32(std::size_t offset) const {
        const std::uint32_t hi = u16(offset), lo = u16(offset + 2);
        return bigEndian ? (hi << 16 | lo) : (lo << 16 | hi);
    }
};

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kTypeShort = 3;
constexpr std::size_t kEntrySize = 12;

} // namespace

int exifOrientation(const unsigned char* data, std::size_t size) {
    static const unsigned char kHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (data == nullptr || size < sizeof kHeader || std::memcmp(data, kHeader, sizeof kHeader) != 0) return 1;
    TiffReader tiff{data + sizeof kHeader, size - sizeof kHeader, false};
    if (!tiff.has(0, 8)) return 1;
    if (tiff.data[0] == 'M' && tiff.data[1] == 'M')
        tiff.bigEndian = true;
    else if (!(tiff.data[0] == 'I' && tiff.data[1] == 'I'))
        return 1;
    if (tiff.u16(2) != 42) return 1;
    const std::size_t ifd = tiff.u32(4);
    if (!tiff.has(ifd, 2)) return 1;
    const std::size_t entries = tiff.u16(ifd);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + i * kEntrySize;
        if (!tiff.has(entry, kEntrySize)) return 1;
        if (tiff.u16(entry) != kOrientationTag) continue;
        if (tiff.u16(entry + 2) != kTypeShort || tiff.u32(entry + 4) < 1) return 1;
        // A SHORT fills the first two bytes of the four-byte value field in either byte order, so
        // it is read as 16 bits and not as 32.
        const unsigned value = tiff.u16(entry + 8);
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

void turnRows(const std::uint32_t* rows, int w, int h, int firstRow, int rowCount, std::ptrdiff_t rowStride,
              std::uint32_t* dst, std::ptrdiff_t dstStride, int orientation) {
    if (!orientationSwapsSides(orientation)) {
        const bool flipX = orientation == 2 || orientation == 3;
        const bool flipY = orientation == 3 || orientation == 4;
        for (int i = 0; i < rowCount; ++i) {
            const std::uint32_t* in = rows + i * rowStride;
            const int sy = firstRow + i;
            // With orientation 3 and h = 100, source row 0 goes to row 99.
            std::uint32_t* out = dst + (flipY ? h - 1 - sy : sy) * dstStride;
            if (flipX)
                std::reverse_copy(in, in + w, out);
            else
                std::copy_n(in, w, out);
        }
        return;
    }
    // Source row sy becomes column x of the result, source column sx row y.
    // Eight result rows at a time: the rows handed over are read forwards
    // and the result lines being filled stay in the cache.
    const bool flipX = orientation == 6 || orientation == 7;
    const bool flipY = orientation == 7 || orientation == 8;
    // With h = 100, firstRow = 32 and rowCount = 32, a flipped strip covers columns 36 to 67, and
    // its first row lands in column 67, which is h - 1 - 32.
    const int x0 = flipX ? h - firstRow - rowCount : firstRow;
    const std::ptrdiff_t step = flipY ? -1 : 1;
    constexpr int kBlock = 8;
    for (int y = 0; y < w; y += kBlock) {
        const int block = std::min(kBlock, w - y);
        std::uint32_t* out = dst + y * dstStride + x0;
        for (int i = 0; i < rowCount; ++i) {
            const std::uint32_t* in = rows + i * rowStride + (flipY ? w - 1 - y : y);
            std::uint32_t* column = out + (flipX ? rowCount - 1 - i : i);
            for (int k = 0; k < block; ++k)
                column[k * dstStride] = in[k * step];
        }
    }
}

} // namespace platform
