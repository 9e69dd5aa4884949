/*
 * Paints a region run by run from a stack of seeds. A popped seed grows left and right to its
 * whole open run, the run is painted and marked as seen, and the rows above and below supply the
 * next seeds. Seen pixels count as closed, so the loop ends.
 */
#include "quadrix/floodfill.h"

#include <vector>

namespace quadrix {

bool floodFill(QImage& image, QPoint seed, QRgb border, QRgb fill) {
    const int w = image.width();
    const int h = image.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= w || seed.y() >= h) return false;
    // The row pointers read 32-bit pixels, so another format is converted first, which replaces
    // the caller's image.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const QRgb rgbMask = 0x00ffffff;
    const QRgb borderRgb = border & rgbMask;
    const QRgb fillPixel = 0xff000000 | (fill & rgbMask);
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    auto open = [&](const QRgb* line, const std::vector<bool>& seen, int x, int y) {
        return (line[x] & rgbMask) != borderRgb && !seen[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    };
    if ((row(seed.y())[seed.x()] & rgbMask) == borderRgb) return false;

    // The fill colour may equal a colour inside the region, so visited pixels
    // are remembered apart from their colour.
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int y = p.y();
        QRgb* line = row(y);
        // Several neighbouring runs can seed the same run; seeds left over once it is painted are
        // dropped here.
        if (!open(line, seen, p.x(), y)) continue;
        int left = p.x();
        while (left > 0 && open(line, seen, left - 1, y))
            --left;
        int right = p.x();
        while (right + 1 < w && open(line, seen, right + 1, y))
            ++right;
        for (int x = left; x <= right; ++x) {
            line[x] = fillPixel;
            seen[std::size_t(y) * std::size_t(w) + std::size_t(x)] = true;
        }
        // One seed per open run in the rows above and below.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const QRgb* next = row(ny);
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool o = open(next, seen, x, ny);
                // Open pixels at x = 2, 3 and 5 push seeds at 2 and 5; a run reaching beyond left
                // or right grows to full width when popped.
                if (o && !inRun) stack.push_back(QPoint(x, ny));
                inRun = o;
            }
        }
    }
    return true;
}

} // namespace quadrix
