#pragma once
// How a camera says a picture is to be turned: the EXIF orientation tag, and
// the turn itself on 32-bit pixels. Standard library only.

#include <cstddef>
#include <cstdint>

namespace platform {

// The orientation (1..8) of an APP1 payload ("Exif\0\0" and the TIFF data
// after it, without the marker and its length). Anything else, a missing tag,
// a value outside 1..8 or a damaged structure gives 1: the data comes from the
// file as it is, so every offset is checked against `size`, and only the first
// directory is read (no chain to follow, so no loop).
int exifOrientation(const unsigned char* data, std::size_t size);

// Orientations 5..8 swap width and height.
constexpr bool orientationSwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

// Puts rows `firstRow` .. `firstRow + rowCount - 1` of a w x h picture
// (`rows` points at the first of them; strides in pixels) where `orientation`
// turns them in `dst`, which holds the whole turned picture: h x w pixels for
// 5..8, w x h otherwise. A decoder hands over a few rows at a time while they
// are still in the cache, so turning costs little more than writing.
void turnRows(const std::uint32_t* rows, int w, int h, int firstRow, int rowCount, std::ptrdiff_t rowStride,
              std::uint32_t* dst, std::ptrdiff_t dstStride, int orientation);

} // namespace platform
