/*
 * Checks the in-place picture operations on small synthetic pictures: channel effects and
 * contrast, frames, dots, pasting, centred scaling, and the random block mosaic. Expected pixels
 * come from formulas restated here or from coordinates worked out by hand, so each test compares
 * against arithmetic that does not call the code under test. Since the operations overwrite their
 * picture, tests that need the earlier pixels keep a separate source or copy. The mosaic tests
 * pass in their own seeded generator, which makes the random samples repeatable.
 */
#include "runner/pixels/blob.h"
#include "runner/pixels/drawing.h"
#include "runner/pixels/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace pixels;

namespace {

// Every channel a different function of the position, so a byte from the
// wrong place or channel shows.
Picture pattern(int w, int h) {
    Picture p = Picture::black(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y,
                  {std::uint8_t((x * 7 + y * 3) & 255), std::uint8_t((x * 11 + y * 5) & 255),
                   std::uint8_t((x * 13 + y * 17) & 255)});
    return p;
}

int clamp(long v) {
    return v < 0 ? 0 : v > 255 ? 255 : int(v);
}

} // namespace

TEST(ImageEffect, PassCountsAndTheRangesThatDoNothing) {
    struct Case {
        ImageEffect e;
        int passes;
        const char* why;
    };
    // Each effect is {kind, a, t} and the pass count is the integer quotient t / a, so {1, 10,
    // 100} gives 10. A quotient of 0 or above 255 means no pass, as does a kind outside 1 to 12 or
    // a step outside 1 to 10. Kind 11 stays at one pass although 50 / 5 is 10, because negating
    // twice would restore the picture.
    const Case cases[] = {
        {{1, 10, 5}, 0, "5 / 10 is no pass"},
        {{1, 10, 100}, 10, "t / a passes"},
        {{2, 1, 255}, 255, "the most passes"},
        {{2, 1, 256}, 0, "256 passes are too many"},
        {{0, 5, 50}, 0, "effect below 1"},
        {{13, 5, 50}, 0, "effect above 12"},
        {{3, 0, 50}, 0, "step 0"},
        {{3, 11, 50}, 0, "step above 10"},
        {{11, 5, 50}, 1, "negative once"},
        {{12, 10, 5}, 0, "grey needs a valid pass count too"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageEffectPasses(c.e), c.passes) << c.why;
}

TEST(ImageEffect, EveryEffectAgainstItsFormula) {
    const int a = 10;
    // Expected (r, g, b) of one pass from (r, g, b).
    auto expect = [&](int effect, Rgb v) -> Rgb {
        // Clamping comes after the arithmetic in int, so 250 + 10 ends at 255 instead of wrapping
        // to 4 in the byte.
        auto u = [](int x) { return std::uint8_t(clamp(x)); };
        // Scales the distance from 128 and rounds before adding 128 back: for c = 20 and f = 1.1,
        // -108 * 1.1 = -118.8 becomes -119, giving 9.
        auto contrast = [&](int c, double f) { return u(std::lround((c - 128) * f) + 128); };
        const int r = v.r, g = v.g, b = v.b;
        switch (effect) {
        case 1:
            return {u(r + a), u(g + a), u(b + a)};
        case 2:
            return {u(r - a), u(g - a), u(b - a)};
        case 3:
            return {contrast(r, 1.1), contrast(g, 1.1), contrast(b, 1.1)};
        case 4:
            return {contrast(r, 0.9), contrast(g, 0.9), contrast(b, 0.9)};
        case 5:
            return {u(r + a), u(g - a), u(b - a)};
        case 6:
            return {u(r - a), u(g + a), u(b + a)};
        case 7:
            return {u(r - a), u(g + a), u(b - a)};
        case 8:
            return {u(r + a), u(g - a), u(b + a)};
        case 9:
            return {u(r - a), u(g - a), u(b + a)};
        case 10:
            return {u(r + a), u(g + a), u(b - a)};
        case 11:
            return {u(255 - r), u(255 - g), u(255 - b)};
        default: {
            // The weights add up to 256, so white stays 255 and no clamp is needed; the division
            // drops the fraction.
            const auto grey = std::uint8_t((77 * r + 151 * g + 28 * b) / 256);
            return {grey, grey, grey};
        }
        }
    };
    const Picture source = pattern(40, 30);
    for (int effect = 1; effect <= 12; ++effect) {
        Picture p = source;
        // With t = 100 and a = 10 the effect is valid for ten passes, but this call applies just
        // one, which is what the formulas describe.
        ASSERT_TRUE(imageEffectPass(p, {effect, a, 100}));
        for (int y = 0; y < p.height; y += 7)
            for (int x = 0; x < p.width; x += 3)
                ASSERT_EQ(p.at(x, y), expect(effect, source.at(x, y)))
                    << "effect " << effect << " at " << x << "," << y;
    }
}

TEST(ImageEffect, ContrastClampsAndKeepsTheMiddle) {
    Picture p = Picture::filled(3, 1, {0, 128, 255});
    p.set(1, 0, {128, 20, 236});
    scaleContrast(p, contrastFactor(50)); // 1.5
    // Both ends overshoot and must clamp: 0 goes to -64 and 255 to about 318, while 128 has
    // distance 0 and cannot move.
    EXPECT_EQ(p.at(0, 0), (Rgb{0, 128, 255}));
    EXPECT_EQ(p.at(1, 0), (Rgb{128, 0, 255})); // (20-128)*1.5+128 = -34 -> 0; 290 -> 255
}

TEST(Drawing, FrameAtWidthThreeCoversThreePixelsAboutEachEdge) {
    Picture p = Picture::black(40, 30);
    const Rgb red{255, 0, 0};
    // The box's right and bottom are exclusive, which puts the far edges at 29 and 24. Width 3
    // adds one pixel on either side of each edge.
    frameBox(p, {10, 5, 30, 25}, 3, red); // edges at x 10 and 29, y 5 and 24
    for (int x : {9, 10, 11, 28, 29, 30})
        EXPECT_EQ(p.at(x, 15), red) << "x " << x;
    for (int x : {8, 12, 27, 31})
        EXPECT_EQ(p.at(x, 15), Rgb{}) << "x " << x;
    for (int y : {4, 5, 6, 23, 24, 25})
        EXPECT_EQ(p.at(20, y), red) << "y " << y;
    for (int y : {3, 7, 22, 26})
        EXPECT_EQ(p.at(20, y), Rgb{}) << "y " << y;
    EXPECT_EQ(p.at(9, 4), red); // corners closed
    EXPECT_EQ(p.at(30, 25), red);
}

TEST(Drawing, FrameOfThePictureShowsAllFourSidesAndReversedCornersWork) {
    Picture p = Picture::black(10, 8);
    const Rgb white{255, 255, 255};
    // The corners arrive bottom right first. Once ordered, the exclusive ends 10 and 8 place the
    // far edges on the last column 9 and last row 7, still inside the picture.
    frameBox(p, {10, 8, 0, 0}, 1, white);
    for (int x = 0; x < 10; ++x)
        EXPECT_TRUE(p.at(x, 0) == white && p.at(x, 7) == white) << x;
    for (int y = 0; y < 8; ++y)
        EXPECT_TRUE(p.at(0, y) == white && p.at(9, y) == white) << y;
    EXPECT_EQ(p.at(5, 4), Rgb{});
}

TEST(Drawing, DotsAreDiscsOfThePenWidthAndClipAtTheBorder) {
    Picture p = Picture::black(20, 20);
    const Rgb y{255, 255, 0};
    // Width 5 means radius 2.5 about the centre: offset (2, 1) is about 2.24 away and is painted,
    // (2, 2) is about 2.83 away and is not.
    dot(p, 10, 10, 5, y);
    EXPECT_EQ(p.at(12, 10), y);
    EXPECT_EQ(p.at(12, 11), y);
    EXPECT_EQ(p.at(12, 12), Rgb{}); // outside the disc of radius 2.5
    EXPECT_EQ(p.at(13, 10), Rgb{});
    dot(p, 0, 0, 5, y); // partly outside: no fault
    EXPECT_EQ(p.at(0, 0), y);
    Picture q = Picture::black(3, 3);
    dot(q, 1, 1, 1, y);
    EXPECT_EQ(q.at(1, 1), y);
    EXPECT_EQ(q.at(0, 1), Rgb{});
    // A pen far wider than the picture fills it, without visiting the rest of
    // the disc; a centre at the end of int's range stays exact.
    Picture r = Picture::black(4, 3);
    dot(r, 1, 1, 122222, y);
    for (int py = 0; py < 3; ++py)
        for (int px = 0; px < 4; ++px)
            EXPECT_EQ(r.at(px, py), y) << px << "," << py;
    Picture s = Picture::black(4, 3);
    // The radius is about half the centre's x, so the disc begins near x = 1073741823. Squaring
    // such distances in int would overflow and could paint the picture wrongly.
    dot(s, std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), y);
    EXPECT_EQ(s.at(0, 0), Rgb{}) << "the disc's edge lies beyond the picture";
}

TEST(Drawing, PasteWithBlackAsTransparency) {
    Picture page = Picture::filled(6, 4, {0, 0, 200});
    Picture inserted = Picture::filled(3, 2, {10, 20, 30});
    inserted.set(1, 0, {0, 0, 0});
    // Copied before the first paste changes the page, so both modes start from the same blue
    // background.
    Picture opaque = page;
    paste(page, inserted, 4, 2, true); // half of it lies outside
    EXPECT_EQ(page.at(4, 2), (Rgb{10, 20, 30}));
    EXPECT_EQ(page.at(5, 2), (Rgb{0, 0, 200})); // the black pixel let the page through
    EXPECT_EQ(page.at(5, 3), (Rgb{10, 20, 30}));
    paste(opaque, inserted, 4, 2, false);
    EXPECT_EQ(opaque.at(5, 2), Rgb{});
}

TEST(Drawing, StretchedMiddleAtOneTwoAndOneHalf) {
    const Picture source = pattern(40, 20);
    Picture out;
    stretchedMiddle(source, 1.0, {}, out);
    EXPECT_EQ(out.bytes, source.bytes);

    // Doubling gives 80 x 40 but the output keeps the source's 40 x 20, so output (0, 0) shows
    // scaled pixel (20, 10), which is source (10, 5).
    stretchedMiddle(source, 2.0, {}, out); // 80 x 40, window from (20, 10)
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 40; x += 5)
            ASSERT_EQ(out.at(x, y), source.at((x + 20) / 2, (y + 10) / 2)) << x << "," << y;

    const Rgb brush{255, 255, 255};
    stretchedMiddle(source, 0.5, brush, out); // 20 x 10 in the middle, from (10, 5)
    // These three points lie one pixel outside the shrunken picture, which covers x 10 to 29 and y
    // 5 to 14; that border must carry the brush colour.
    EXPECT_EQ(out.at(9, 10), brush);
    EXPECT_EQ(out.at(30, 10), brush);
    EXPECT_EQ(out.at(20, 4), brush);
    EXPECT_EQ(out.at(10, 5), source.at(0, 0));
    EXPECT_EQ(out.at(29, 14), source.at(38, 18));
}

TEST(Blob, CountsAndBlockSize) {
    // Counts of 5 and 1001 are both replaced by 500, while 10 and 1000 are accepted. The flag then
    // halves the result, giving 250 for 5 and 500 for 1000.
    EXPECT_EQ(blobCount(5, false), 500);
    EXPECT_EQ(blobCount(5, true), 250);
    EXPECT_EQ(blobCount(10, false), 10);
    EXPECT_EQ(blobCount(1000, true), 500);
    EXPECT_EQ(blobCount(1001, false), 500);
    const BlobSize s = blobSize(400);
    EXPECT_EQ(s.halfWidth, 20);
    EXPECT_EQ(s.halfHeight, 13); // round(40 / 3)
    EXPECT_EQ(s.samples, 5);
}

TEST(Blob, ABlockFillsItsBoxWithTheAverageOfItsSamples) {
    // Left half red, right half blue: a block within one half takes its colour,
    // a block across the border a mixture of both.
    Picture p = Picture::black(400, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            p.set(x, y, x < 200 ? Rgb{250, 0, 0} : Rgb{0, 0, 250});
    std::mt19937 random(7);
    const BlobSize s = blobSize(400); // 20 x 13
    // The box covers x 40 to 79 and y 37 to 62, wholly in the red half, so the average is exact
    // whichever pixels are drawn.
    blobBlock(p, 60, 50, s, random);
    EXPECT_EQ(p.at(40, 37), (Rgb{250, 0, 0}));
    EXPECT_EQ(p.at(79, 62), (Rgb{250, 0, 0}));

    Picture q = Picture::black(400, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            q.set(x, y, {std::uint8_t(x / 2), 0, 0});
    blobBlock(q, 100, 50, s, random); // box x 80 ... 119, y 37 ... 62
    const Rgb block = q.at(80, 37);
    EXPECT_EQ(block.g, 0);
    // Red is x / 2, so samples from columns 80 to 119 lie between 40 and 59, and so must their
    // average. The bounds hold for any seed.
    EXPECT_GE(block.r, 40);
    EXPECT_LE(block.r, 59);
    EXPECT_EQ(q.at(119, 62), block);
    EXPECT_EQ(q.at(79, 50), (Rgb{39, 0, 0})); // outside untouched
    EXPECT_EQ(q.at(120, 50), (Rgb{60, 0, 0}));
    EXPECT_EQ(q.at(100, 36), (Rgb{50, 0, 0}));
    EXPECT_EQ(q.at(100, 63), (Rgb{50, 0, 0}));
}

TEST(Blob, SameSeedSameMosaicAndSmallPicturesDoNotDivideByZero) {
    Picture a = pattern(200, 120), b = pattern(200, 120);
    // Two generators with one seed are needed: sharing a single one would give the second picture
    // later numbers and a different mosaic.
    std::mt19937 ra(42), rb(42);
    const BlobSize s = blobSize(200);
    for (int i = 0; i < 50; ++i) {
        blobStep(a, s, ra);
        blobStep(b, s, rb);
    }
    EXPECT_EQ(a.bytes, b.bytes);
    // Guards against a step that does nothing, which would also leave both pictures equal.
    EXPECT_NE(a.bytes, pattern(200, 120).bytes);

    Picture small = pattern(60, 40); // b = 3: no samples
    const BlobSize tiny = blobSize(60);
    EXPECT_EQ(tiny.samples, 0);
    // Read before the block is painted. With no samples there is no average to form, and the block
    // takes this centre colour instead.
    const Rgb centre = small.at(30, 20);
    blobBlock(small, 30, 20, tiny, ra);
    EXPECT_EQ(small.at(27, 18), centre);
    EXPECT_EQ(small.at(32, 21), centre);
}
