#pragma once
// A 24-bit picture as the pixel operations of the show see it: rows of
// three bytes per pixel (red, green, blue), `stride` bytes apart. Plain
// standard C++, so that transitions, the page script's picture effects and
// the brightness/contrast tools can be computed and tested without Qt.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixels {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    int stride = 0; // bytes per row, at least 3 x width
    std::vector<std::uint8_t> bytes;

    // A black picture; rows are packed (stride 3 x width).
    static Picture black(int width, int height);
    // A picture of one colour.
    static Picture filled(int width, int height, Rgb colour);

    bool empty() const { return width <= 0 || height <= 0; }
    bool sameSize(const Picture& other) const { return width == other.width && height == other.height; }
    std::uint8_t* row(int y) { return bytes.data() + std::size_t(y) * std::size_t(stride); }
    const std::uint8_t* row(int y) const { return bytes.data() + std::size_t(y) * std::size_t(stride); }
    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb colour);
};

// `source` centred on a black picture of width x height; what does not fit
// is cut off evenly on both sides.
Picture centredOn(const Picture& source, int width, int height);

} // namespace pixels
