/*
 * Turns a page's transition settings into a plan and draws the plan's passes. planTransition
 * settles the effect and the number of passes; renderPass then draws any one pass from the plan
 * and the two source pictures, without needing the pass before it. Slides copy rows or parts of
 * rows, while fades compute each byte in scaleBytes or blendBytes. The pictures must match the
 * size in the plan, so a change of size needs a new plan.
 */
#include "runner/pixels/transition.h"

#include <algorithm>
#include <cstring>

namespace pixels {

namespace {

constexpr std::size_t kChunk = 32; // bytes per block: a whole number of vector registers

// dst = (c x src) >> shift. Blocks of a fixed length let g++ -O2 (its
// cheapest vectoriser model) turn the inner loop into vector code; the
// AVX2 clone doubles its width where the processor has it.
[[gnu::target_clones("avx2", "default")]] void scaleBytes(std::uint8_t* __restrict dst,
                                                          const std::uint8_t* __restrict src,
                                                          std::size_t count, unsigned c, unsigned shift) {
    // The product is cut to 16 bits, which is enough for c up to 256: 256 x 255 = 65280.
    const auto factor = std::uint16_t(c);
    std::size_t i = 0;
    for (; i + kChunk <= count; i += kChunk)
        for (std::size_t j = 0; j < kChunk; ++j)
            dst[i + j] = std::uint8_t(std::uint16_t(factor * src[i + j]) >> shift);
    for (; i < count; ++i)
        dst[i] = std::uint8_t(std::uint16_t(factor * src[i]) >> shift);
}

// dst = ((ca x a) >> shift) + ((cb x b) >> shift); ca + cb = n keeps it <= 255.
[[gnu::target_clones("avx2", "default")]] void blendBytes(std::uint8_t* __restrict dst,
                                                          const std::uint8_t* __restrict a,
                                                          const std::uint8_t* __restrict b, std::size_t count,
                                                          unsigned ca, unsigned cb, unsigned shift) {
    // Both shares are rounded down on their own: with n = 64, ca = 48 and cb = 16, the values 200
    // and 100 give 150 + 25 = 175, while 255 in both pictures at 32 and 32 gives 127 + 127 = 254.
    const auto fa = std::uint16_t(ca), fb = std::uint16_t(cb);
    std::size_t i = 0;
    for (; i + kChunk <= count; i += kChunk)
        for (std::size_t j = 0; j < kChunk; ++j)
            dst[i + j] = std::uint8_t((std::uint16_t(fa * a[i + j]) >> shift) +
                                      (std::uint16_t(fb * b[i + j]) >> shift));
    for (; i < count; ++i)
        dst[i] = std::uint8_t((std::uint16_t(fa * a[i]) >> shift) + (std::uint16_t(fb * b[i]) >> shift));
}

bool packed(const Picture& p) {
    return p.stride == 3 * p.width;
}

template <class RowOp> void forEachRow(Picture& frame, const Picture& a, const Picture& b, RowOp op) {
    // Packed pictures have no gap between rows, so one call covers them and the blocks run across
    // row ends; with a wider stride each row is handled alone and the padding stays untouched.
    if (packed(frame) && packed(a) && packed(b)) {
        op(frame.bytes.data(), a.bytes.data(), b.bytes.data(), std::size_t(3) * frame.width * frame.height);
        return;
    }
    for (int y = 0; y < frame.height; ++y)
        op(frame.row(y), a.row(y), b.row(y), std::size_t(3) * frame.width);
}

// A frame that already fits keeps its storage and its old pixels, so each pass has to write the
// full width and height.
void prepareFrame(Picture& frame, int width, int height) {
    if (frame.width == width && frame.height == height && frame.stride >= 3 * width &&
        frame.bytes.size() >= std::size_t(frame.stride) * height)
        return;
    frame = Picture::black(width, height);
}

int log2Floor(int n) {
    int k = 0;
    // Ends at the largest k with 2^k <= n: 64 and 100 both give 6, 1 gives 0.
    while ((2 << k) <= n)
        ++k;
    return k;
}

bool isSlide(int kind) {
    return kind == SlideFromLeft || kind == SlideFromRight || kind == SlideFromBottom || kind == SlideFromTop;
}

void drawSlide(const TransitionPlan& plan, const Picture& from, const Picture& to, int pass, Picture& frame) {
    // Both pictures stay in place and only the border between them moves. The two parts together
    // cover the frame; at full extent the old part is empty.
    const int band = slideBand(plan, pass);
    const int w = plan.width, h = plan.height;
    const auto copyRows = [&](int y0, int y1, const Picture& source) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(frame.row(y), source.row(y), std::size_t(3) * w);
    };
    switch (plan.kind) {
    case SlideFromTop:
        copyRows(0, band, to);
        copyRows(band, h, from);
        break;
    case SlideFromBottom:
        copyRows(0, h - band, from);
        copyRows(h - band, h, to);
        break;
    default: {
        // Left: x in [0, band) from the new picture; right: x in [w - band, w).
        const int newStart = plan.kind == SlideFromLeft ? 0 : w - band;
        const int oldStart = plan.kind == SlideFromLeft ? band : 0;
        for (int y = 0; y < h; ++y) {
            std::memcpy(frame.row(y) + 3 * newStart, to.row(y) + 3 * newStart, std::size_t(3) * band);
            std::memcpy(frame.row(y) + 3 * oldStart, from.row(y) + 3 * oldStart, std::size_t(3) * (w - band));
        }
    }
    }
}

} // namespace

int stepsForSpeed(int speed) {
    switch (std::clamp(speed, 1, 9)) {
    case 1:
    case 2:
        return 256;
    case 3:
    case 4:
        return 128;
    case 5:
    case 6:
        return 64;
    case 7:
    case 8:
        return 32;
    default:
        return 16;
    }
}

int slideStepPixels(int speed, int acceleration, bool version5, int screenWidth) {
    const int a = acceleration + (version5 ? 1 : 0);
    return speed * a + (screenWidth > 1700 ? 1 : 0);
}

int kindForPage(int kind, int pageIndex) {
    const bool odd = pageIndex % 2 != 0;
    if (kind == AlternateLeftRight) return odd ? SlideFromRight : SlideFromLeft;
    if (kind == AlternateBottomTop) return odd ? SlideFromTop : SlideFromBottom;
    return kind;
}

TransitionPlan planTransition(const TransitionSetup& setup, int width, int height) {
    TransitionPlan plan;
    plan.width = std::max(width, 0);
    plan.height = std::max(height, 0);
    const int kind = kindForPage(setup.kind, setup.pageIndex);
    if (!setup.previousHadTransition || plan.width == 0 || plan.height == 0) return plan;
    if (isSlide(kind)) {
        // A step below one pixel would never finish; the dialogs allow none.
        plan.slideStep =
            std::max(1, slideStepPixels(setup.speed, setup.acceleration, setup.version5, setup.screenWidth));
        const int extent = kind == SlideFromLeft || kind == SlideFromRight ? plan.width : plan.height;
        plan.kind = kind;
        // Rounded up so that the last pass reaches the far edge: 1024 pixels at step 5 need (1024
        // + 4) / 5 = 205 passes.
        plan.passes = (extent + plan.slideStep - 1) / plan.slideStep;
        return plan;
    }
    if ((kind == FadeThroughBlack || kind == CrossFade) && setup.steps > 0) {
        plan.kind = kind;
        // n is a power of two by the speed table; any other count is taken
        // down to one, so that c x value >> log2 n stays within a byte.
        plan.shift = log2Floor(setup.steps);
        plan.steps = 1 << plan.shift;
        // Both ends, c = 0 and c = n, get a pass, hence the + 1: 64 steps make 65 passes for a
        // cross-fade and 130 through black.
        plan.passes = kind == CrossFade ? plan.steps + 1 : 2 * (plan.steps + 1);
    }
    return plan;
}

int slideBand(const TransitionPlan& plan, int pass) {
    const int extent = plan.kind == SlideFromLeft || plan.kind == SlideFromRight ? plan.width : plan.height;
    // The last band can overshoot, such as 205 x 5 = 1025 for an extent of 1024, and is then cut
    // to the extent; the product is taken in long long so that it does not overflow before that.
    const long long band = (long long)(pass + 1) * plan.slideStep;
    return int(std::min<long long>(band, extent));
}

bool renderPass(const TransitionPlan& plan, const Picture& from, const Picture& to, int pass,
                Picture& frame) {
    if (pass < 0 || pass >= plan.passes) return false;
    const auto fits = [&](const Picture& p) {
        return p.width == plan.width && p.height == plan.height && p.stride >= 3 * p.width &&
               p.bytes.size() >= std::size_t(p.stride) * p.height;
    };
    if (!fits(from) || !fits(to)) return false;
    // Reached only after the checks, so a refused pass leaves frame as it was. frame must be
    // another object than from and to, because the byte loops take their pointers as __restrict.
    prepareFrame(frame, plan.width, plan.height);
    const unsigned n = unsigned(plan.steps), k = unsigned(plan.shift);
    if (isSlide(plan.kind)) {
        drawSlide(plan, from, to, pass, frame);
    } else if (plan.kind == FadeThroughBlack) {
        // With n = 64, pass 0 shows from in full (c = 64), passes 64 and 65 are both black with
        // the source changing between them, and pass 129 shows to in full.
        const bool fadingOut = unsigned(pass) <= n;
        const unsigned c = fadingOut ? n - unsigned(pass) : unsigned(pass) - n - 1;
        const Picture& source = fadingOut ? from : to;
        forEachRow(frame, source, source,
                   [&](std::uint8_t* d, const std::uint8_t* s, const std::uint8_t*, std::size_t count) {
                       scaleBytes(d, s, count, c, k);
                   });
    } else {
        const unsigned c = unsigned(pass);
        forEachRow(frame, from, to,
                   [&](std::uint8_t* d, const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
                       blendBytes(d, a, b, count, n - c, c, k);
                   });
    }
    return true;
}

} // namespace pixels
