#include "system/exiforientation.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

struct TiffReader {
    const unsigned char* data;
    std::size_t size;
    bool bigEndian;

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
        const unsigned value = tiff.u16(entry + 8);
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

void turnPixels(const std::uint32_t* src, int w, int h, std::ptrdiff_t srcStride, std::uint32_t* dst,
                std::ptrdiff_t dstStride, int orientation) {
    if (orientation < 2 || orientation > 8) {
        for (int y = 0; y < h; ++y)
            std::copy_n(src + y * srcStride, w, dst + y * dstStride);
        return;
    }
    if (!orientationSwapsSides(orientation)) {
        const bool flipX = orientation == 2 || orientation == 3;
        const bool flipY = orientation == 3 || orientation == 4;
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* in = src + y * srcStride;
            std::uint32_t* out = dst + (flipY ? h - 1 - y : y) * dstStride;
            if (flipX)
                std::reverse_copy(in, in + w, out);
            else
                std::copy_n(in, w, out);
        }
        return;
    }
    // Row sy of the source becomes column x of the result, column sx becomes
    // row y. Tiles keep the rows written to in cache.
    const bool flipX = orientation == 6 || orientation == 7;
    const bool flipY = orientation == 7 || orientation == 8;
    constexpr int kTile = 32;
    for (int ty = 0; ty < h; ty += kTile) {
        const int yEnd = std::min(h, ty + kTile);
        for (int tx = 0; tx < w; tx += kTile) {
            const int xEnd = std::min(w, tx + kTile);
            for (int sy = ty; sy < yEnd; ++sy) {
                const std::uint32_t* in = src + sy * srcStride;
                const int x = flipX ? h - 1 - sy : sy;
                for (int sx = tx; sx < xEnd; ++sx) {
                    const int y = flipY ? w - 1 - sx : sx;
                    dst[y * dstStride + x] = in[sx];
                }
            }
        }
    }
}

} // namespace platform
