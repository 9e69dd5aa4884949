/*
 * Changes the colours of a picture in place, each pixel on its own, by arithmetic on its bytes or
 * through a 256-entry table. For an effect, imageEffectPasses checks the settings and gives the
 * number of passes, 0 for none, and imageEffectPass does one pass on whatever the picture holds by
 * then. Channel sums and contrast clamp at 0 and 255 in each pass, so detail lost there does not
 * come back with the opposite effect.
 */
#include "runner/pixels/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pixels {

namespace {

using Table = std::array<std::uint8_t, 256>;

std::uint8_t clamp255(long v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Channel tables make every pass one lookup per byte.
void applyTables(Picture& picture, const Table& red, const Table& green, const Table& blue) {
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* px = picture.row(y);
        for (int x = 0; x < picture.width; ++x, px += 3) {
            px[0] = red[px[0]];
            px[1] = green[px[1]];
            px[2] = blue[px[2]];
        }
    }
}

void applyTable(Picture& picture, const Table& t) {
    applyTables(picture, t, t, t);
}

} // namespace

namespace {

// One amount on every byte of the rows, written so that the compiler turns
// it into saturating vector adds.
void addToBytes(Picture& picture, int amount) {
    const std::size_t n = std::size_t(3 * picture.width);
    if (amount >= 0) {
        const auto a = std::uint8_t(std::min(amount, 255));
        // With amount 40 the limit is 215: 215 becomes 255 by adding, 216 is set to 255. Testing
        // first keeps the sum from wrapping in a byte.
        const auto limit = std::uint8_t(255 - a);
        for (int y = 0; y < picture.height; ++y) {
            std::uint8_t* px = picture.row(y);
            for (std::size_t i = 0; i < n; ++i)
                px[i] = px[i] > limit ? std::uint8_t(255) : std::uint8_t(px[i] + a);
        }
    } else {
        const auto a = std::uint8_t(std::min(-amount, 255));
        for (int y = 0; y < picture.height; ++y) {
            std::uint8_t* px = picture.row(y);
            for (std::size_t i = 0; i < n; ++i)
                px[i] = px[i] < a ? std::uint8_t(0) : std::uint8_t(px[i] - a);
        }
    }
}

} // namespace

void addToChannels(Picture& picture, int red, int green, int blue) {
    if (red == green && green == blue) return addToBytes(picture, red);
    // Three channels of a pixel side by side, which the vectoriser groups.
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* px = picture.row(y);
        for (int x = 0; x < picture.width; ++x) {
            // The sums are int so that they can leave 0 to 255 before the clamp: (250, 100, 5)
            // with (10, -10, -10) gives (255, 90, 0).
            const int r = px[3 * x] + red, g = px[3 * x + 1] + green, b = px[3 * x + 2] + blue;
            px[3 * x] = std::uint8_t(std::clamp(r, 0, 255));
            px[3 * x + 1] = std::uint8_t(std::clamp(g, 0, 255));
            px[3 * x + 2] = std::uint8_t(std::clamp(b, 0, 255));
        }
    }
}

void scaleContrast(Picture& picture, double factor) {
    Table t{};
    // 128 is the fixed point: at factor 1.5, 200 becomes 236, and 40 becomes -4, clamped to 0.
    for (int v = 0; v < 256; ++v)
        t[std::size_t(v)] = clamp255(std::lround((v - 128) * factor) + 128);
    applyTable(picture, t);
}

void negative(Picture& picture) {
    const std::size_t n = std::size_t(3 * picture.width);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* px = picture.row(y);
        for (std::size_t i = 0; i < n; ++i)
            px[i] = std::uint8_t(255 - px[i]);
    }
}

void grey(Picture& picture) {
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* px = picture.row(y);
        for (int x = 0; x < picture.width; ++x, px += 3) {
            // The weights add up to 256, so white stays 255 and a grey pixel keeps its value. The
            // result is taken before the writes, which overwrite its inputs.
            const auto g = std::uint8_t((77 * px[0] + 151 * px[1] + 28 * px[2]) / 256);
            px[0] = px[1] = px[2] = g;
        }
    }
}

int imageEffectPasses(const ImageEffect& e) {
    if (e.effect < 1 || e.effect > 12 || e.step < 1 || e.step > 10) return 0;
    // A total of 100 with step 3 gives 33 passes and the rest is dropped. The check above keeps
    // the divisor at 1 or more.
    const int passes = e.total / e.step;
    if (passes < 1 || passes > 255) return 0;
    // A second negative would undo the first and a second grey would change nothing, so one pass
    // is enough; step and total must still pass the checks.
    return e.effect >= 11 ? 1 : passes;
}

bool imageEffectPass(Picture& picture, const ImageEffect& e) {
    // The step is used unchecked here, whereas imageEffectPasses accepts only 1 to 10. An effect
    // outside 1 to 12 returns false and leaves the picture as it is.
    const int a = e.step;
    switch (e.effect) {
    case 1:
        addToAll(picture, a);
        return true;
    case 2:
        addToAll(picture, -a);
        return true;
    case 3:
        scaleContrast(picture, contrastFactor(a));
        return true;
    case 4:
        scaleContrast(picture, contrastFactor(-a));
        return true;
    // The tints, as (red, green, blue) amounts.
    case 5:
        addToChannels(picture, a, -a, -a);
        return true;
    case 6:
        addToChannels(picture, -a, a, a);
        return true;
    case 7:
        addToChannels(picture, -a, a, -a);
        return true;
    case 8:
        addToChannels(picture, a, -a, a);
        return true;
    case 9:
        addToChannels(picture, -a, -a, a);
        return true;
    case 10:
        addToChannels(picture, a, a, -a);
        return true;
    case 11:
        negative(picture);
        return true;
    case 12:
        grey(picture);
        return true;
    default:
        return false;
    }
}

} // namespace pixels
