/*
 * Checks page transitions in two stages: planning turns a setup into a resolved kind, a step size
 * and a pass count, and rendering produces the frame for one pass from the old and new pictures.
 * The rule tests look at the plan's numbers alone; the pass tests feed plans to the renderer and
 * compare pixels with formulas written out here. A plan belongs to one picture size, so both
 * pictures must have the size it was made for.
 */
#include "runner/pixels/transition.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace pixels;

namespace {

// A picture whose every channel differs, so a byte taken from the wrong
// place or picture shows: channel value from position and a seed.
Picture pattern(int w, int h, int seed, int extraStride = 0) {
    Picture p = Picture::black(w, h);
    if (extraStride > 0) {
        // The longer stride must be set and the buffer refilled before any pixel is written,
        // because assign replaces all bytes. The 0xEE filler stays in the padding after each row.
        p.stride = 3 * w + extraStride;
        p.bytes.assign(std::size_t(p.stride) * h, 0xEE);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y,
                  {std::uint8_t((x * 7 + y * 3 + seed) & 255),
                   std::uint8_t((x * 11 + y * 5 + seed * 3) & 255),
                   std::uint8_t((x * 13 + y * 17 + seed * 5) & 255)});
    return p;
}

TransitionSetup setupFor(int kind, int speed, int pageIndex = 0, int screenWidth = 1280) {
    TransitionSetup s;
    s.kind = kind;
    s.speed = speed;
    // Steps are derived from the speed here, so a test wanting another count has to overwrite the
    // field afterwards. The default screen width of 1280 stays below the limit that widens slide
    // steps, so a slide's step equals its speed.
    s.steps = stepsForSpeed(speed);
    s.pageIndex = pageIndex;
    s.screenWidth = screenWidth;
    return s;
}

} // namespace

TEST(TransitionRules, StepsAndSlideStepFollowSpeedAccelerationAndScreen) {
    // The count halves after every second speed, from 256 at speeds 1 and 2 down to 16 at speed 9.
    const int steps[] = {256, 256, 128, 128, 64, 64, 32, 32, 16};
    for (int speed = 1; speed <= 9; ++speed)
        EXPECT_EQ(stepsForSpeed(speed), steps[speed - 1]) << speed;
    struct Case {
        int speed, acceleration;
        bool version5;
        int screenWidth, step;
        const char* why;
    } cases[] = {
        {5, 1, false, 1280, 5, "plain speed"},
        {5, 1, false, 1920, 6, "one more beyond 1700 pixels"},
        {5, 1, false, 1700, 5, "1700 itself is not wider"},
        {9, 3, false, 1024, 27, "acceleration multiplies"},
        {5, 1, true, 1280, 10, "old systems take one more acceleration"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slideStepPixels(c.speed, c.acceleration, c.version5, c.screenWidth), c.step) << c.why;
}

TEST(TransitionRules, PassCountsOfSlidesAndFades) {
    // A fade over n steps shows both end states and so takes n + 1 passes, or 2 * (n + 1) through
    // black. A slide divides the extent it crosses by its step and rounds up: 1283 / 5 is 256.6,
    // hence 257.
    struct Case {
        int kind, speed, width, height, passes;
        const char* why;
    } cases[] = {
        {CrossFade, 9, 40, 30, 17, "16 steps: c = 0 ... 16"},
        {CrossFade, 1, 40, 30, 257, "256 steps"},
        {FadeThroughBlack, 9, 40, 30, 34, "17 passes out and 17 in"},
        {FadeThroughBlack, 1, 40, 30, 514, "257 each"},
        {SlideFromLeft, 5, 1280, 900, 256, "1280 / 5"},
        {SlideFromRight, 5, 1283, 900, 257, "the last band passes the edge"},
        {SlideFromTop, 5, 1280, 900, 180, "vertical slides cover the height"},
        {Cut, 5, 1280, 900, 0, "a cut has no passes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planTransition(setupFor(c.kind, c.speed), c.width, c.height).passes, c.passes) << c.why;
}

TEST(TransitionRules, FirstPictureAndZeroStepsShowNoEffect) {
    for (int kind = 1; kind <= 8; ++kind) {
        TransitionSetup s = setupFor(kind, 5);
        // Without a transition on the previous picture, every kind plans zero passes, even with a
        // valid speed and area.
        s.previousHadTransition = false;
        EXPECT_EQ(planTransition(s, 40, 30).passes, 0) << "kind " << kind;
    }
    TransitionSetup fade = setupFor(CrossFade, 5);
    fade.steps = 0;
    EXPECT_EQ(planTransition(fade, 40, 30).passes, 0);
    EXPECT_EQ(planTransition(setupFor(CrossFade, 5), 0, 30).passes, 0) << "no area, nothing to fade";
}

TEST(TransitionRules, AlternatingKindsGoByPageParity) {
    struct Case {
        int kind, pageIndex, effect;
    } cases[] = {
        {AlternateLeftRight, 4, SlideFromLeft},
        {AlternateLeftRight, 5, SlideFromRight},
        {AlternateBottomTop, 4, SlideFromBottom},
        {AlternateBottomTop, 5, SlideFromTop},
        {CrossFade, 5, CrossFade},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kindForPage(c.kind, c.pageIndex), c.effect) << c.kind << " on " << c.pageIndex;
        // The plan must carry the resolved direction, not the alternating kind: an even page takes
        // the first named side, an odd page the second.
        EXPECT_EQ(planTransition(setupFor(c.kind, 5, c.pageIndex), 40, 30).kind, c.effect);
    }
}

TEST(TransitionRules, RandomKindsOnEveryThirdPage) {
    std::mt19937 generator(7);
    std::set<int> drawn;
    for (int round = 0; round < 200; ++round)
        for (int index = 0; index < 9; ++index) {
            const int kind = kindAfterPageStep(true, index, Cut, generator);
            // Draws happen at indexes 1, 4 and 7. Over 200 rounds that makes 600 draws, ample for
            // all eight kinds to turn up, and the fixed seed keeps the outcome repeatable.
            if (index % 3 == 1) {
                EXPECT_GE(kind, 1);
                EXPECT_LE(kind, 8);
                drawn.insert(kind);
            } else {
                EXPECT_EQ(kind, Cut) << "index " << index << " keeps the kind in force";
            }
        }
    EXPECT_EQ(drawn.size(), 8u) << "every kind 1 ... 8 can be drawn";
    // Index 4 would draw a kind if random mode were on, so this shows that the flag alone keeps
    // the current one.
    EXPECT_EQ(kindAfterPageStep(false, 4, CrossFade, generator), CrossFade);
}

TEST(TransitionPasses, SlideBandsComeFromTheNamedEdge) {
    // Neither side is a multiple of the step 3, so the final band is cut short: horizontal bands
    // are 3, 6, 9 and 10 wide, vertical ones 3, 6 and 7 high.
    const int w = 10, h = 7;
    const Picture from = pattern(w, h, 1), to = pattern(w, h, 2);
    struct Case {
        int kind;
        bool horizontal, fromStart; // band grows from x = 0 / y = 0, or from the far edge
    } cases[] = {
        {SlideFromLeft, true, true},
        {SlideFromRight, true, false},
        {SlideFromTop, false, true},
        {SlideFromBottom, false, false},
    };
    for (const Case& c : cases) {
        const TransitionPlan plan = planTransition(setupFor(c.kind, 3), w, h);
        ASSERT_EQ(plan.slideStep, 3);
        // One frame serves all passes, so each render must leave no wrong pixels behind from the
        // pass before.
        Picture frame;
        for (int pass = 0; pass < plan.passes; ++pass) {
            ASSERT_TRUE(renderPass(plan, from, to, pass, frame));
            const int band = std::min(3 * (pass + 1), c.horizontal ? w : h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int pos = c.horizontal ? x : y, extent = c.horizontal ? w : h;
                    // From the far edge the band is counted backwards: in pass 0 of a 10-pixel
                    // width it covers x 7 to 9.
                    const bool inBand = c.fromStart ? pos < band : pos >= extent - band;
                    ASSERT_EQ(frame.at(x, y), (inBand ? to : from).at(x, y))
                        << "kind " << c.kind << " pass " << pass << " at " << x << "," << y;
                }
        }
        EXPECT_EQ(frame.bytes, to.bytes) << "the last pass shows the new picture";
    }
}

TEST(TransitionPasses, FadeValuesFollowTheFormula) {
    // Padded rows test the row-by-row path; the packed ones the whole buffer.
    for (int padding : {0, 5}) {
        const int w = 37, h = 5; // not a multiple of the block length
        const Picture from = pattern(w, h, 3, padding), to = pattern(w, h, 4, padding);
        for (int kind : {FadeThroughBlack, CrossFade}) {
            const TransitionPlan plan = planTransition(setupFor(kind, 5), w, h); // n = 64
            ASSERT_EQ(plan.steps, 64);
            // Pass 64 ends the fade out and 65 starts the fade in. A cross fade has just 65
            // passes, so 65 and 100 are skipped for it and its last pass is 64.
            for (int pass : {0, 1, 31, 64, 65, 100, plan.passes - 1}) {
                if (pass >= plan.passes) continue;
                Picture frame;
                ASSERT_TRUE(renderPass(plan, from, to, pass, frame));
                // Includes the first and the very last pixel, so a row tail left over after whole
                // blocks is checked too.
                for (auto [x, y] : {std::pair{0, 0}, {36, 4}, {17, 2}, {32, 3}}) {
                    const Rgb a = from.at(x, y), b = to.at(x, y);
                    const auto expect = [&](std::uint8_t va, std::uint8_t vb) {
                        // Each product is shifted before adding, so the sum can fall short of a
                        // joint blend: with both values 255, pass 31 gives 131 + 123 = 254. The
                        // brackets matter because + binds tighter than >>.
                        if (kind == CrossFade) return ((64 - pass) * va >> 6) + (pass * vb >> 6);
                        // Subtracting 65 restarts the count for the second half, so pass 65 is
                        // still black and pass 129 has the full weight 64 / 64.
                        return pass <= 64 ? (64 - pass) * va >> 6 : (pass - 65) * vb >> 6;
                    };
                    const Rgb got = frame.at(x, y);
                    EXPECT_EQ(got.r, expect(a.r, b.r)) << kind << " pass " << pass << " at " << x;
                    EXPECT_EQ(got.g, expect(a.g, b.g)) << kind << " pass " << pass << " at " << x;
                    EXPECT_EQ(got.b, expect(a.b, b.b)) << kind << " pass " << pass << " at " << x;
                }
            }
        }
    }
}

TEST(TransitionPasses, FadesEndOnTheNewPictureAndPassThroughBlack) {
    const Picture from = Picture::filled(20, 4, {255, 128, 1}), to = Picture::filled(20, 4, {255, 255, 255});
    Picture frame;
    const TransitionPlan black = planTransition(setupFor(FadeThroughBlack, 9), 20, 4);
    // Speed 9 gives 16 steps, so passes 0 to 16 fade out and 17 to 33 fade in; at 16 the old
    // picture's weight is 0.
    ASSERT_TRUE(renderPass(black, from, to, 16, frame));
    EXPECT_EQ(frame.at(19, 3), (Rgb{0, 0, 0})) << "the last pass out is black";
    ASSERT_TRUE(renderPass(black, from, to, black.passes - 1, frame));
    EXPECT_EQ(frame.at(19, 3), (Rgb{255, 255, 255})) << "full white, no overflow";
    const TransitionPlan cross = planTransition(setupFor(CrossFade, 9), 20, 4);
    ASSERT_TRUE(renderPass(cross, from, to, cross.passes - 1, frame));
    // The old picture's weight is 0 in the last pass and the new one's is 16 / 16, so the match
    // must be exact in every byte.
    EXPECT_EQ(frame.bytes, to.bytes);
}

TEST(TransitionPasses, RefusesPicturesOfAnotherSizeAndPassesOutsideThePlan) {
    const TransitionPlan plan = planTransition(setupFor(CrossFade, 5), 8, 8);
    const Picture a = Picture::black(8, 8), small = Picture::black(8, 7);
    Picture frame;
    EXPECT_FALSE(renderPass(plan, a, small, 0, frame));
    // Valid passes run from 0 to passes - 1, so the count itself is already out of range.
    EXPECT_FALSE(renderPass(plan, a, a, plan.passes, frame));
    EXPECT_FALSE(renderPass(plan, a, a, -1, frame));
    // The caller centres the old picture on the new one's size first.
    const Picture centred = centredOn(Picture::filled(4, 10, {9, 9, 9}), 8, 8);
    // A 4-pixel width centred in 8 leaves two black columns on each side, so the colour fills x 2
    // to 5. The height of 10 exceeds 8 and is cropped, leaving no black rows.
    EXPECT_EQ(centred.at(1, 4), (Rgb{0, 0, 0}));
    EXPECT_EQ(centred.at(2, 0), (Rgb{9, 9, 9}));
    EXPECT_EQ(centred.at(5, 7), (Rgb{9, 9, 9}));
    EXPECT_EQ(centred.at(6, 7), (Rgb{0, 0, 0}));
    EXPECT_TRUE(renderPass(plan, centred, a, 0, frame));
}
