#pragma once
// The picture transitions of a show as pixel algorithms: which effect a
// page gets (kind rules), how fast it runs (speed, steps, slide step) and
// what every pass of it draws. One pass is one frame on the screen; the
// caller decides when the next pass is shown.

#include "runner/pixels/picture.h"

#include <cstdint>
#include <random>

namespace pixels {

// The kinds as the transition dialog numbers them.
enum TransitionKind : int {
    Cut = 0,
    SlideFromLeft = 1,
    SlideFromRight = 2,
    AlternateLeftRight = 3, // 2 on odd page indices, 1 on even ones
    SlideFromBottom = 4,
    SlideFromTop = 5,
    AlternateBottomTop = 6, // 5 on odd page indices, 4 on even ones
    FadeThroughBlack = 7,
    CrossFade = 8,
    RandomKinds = 9, // not an effect: every third page draws one of 1 ... 8
};

// Steps of the fades for a speed 1 ... 9 (256, 128, 64, 32, 16); speeds
// outside are taken as the nearest valid one.
int stepsForSpeed(int speed);

// Pixels a slide advances per pass: speed x acceleration, one more on a
// screen wider than 1700 pixels. `version5` stands for the old systems
// that needed one more step of acceleration.
int slideStepPixels(int speed, int acceleration, bool version5, int screenWidth);

// The effect kind 3 and 6 stand for on this page; other kinds unchanged.
int kindForPage(int kind, int pageIndex);

// With random transitions, a page step that lands on index 1, 4, 7, ...
// draws a new kind 1 ... 8; every other page keeps `currentKind`.
inline bool drawsRandomKind(bool randomTransitions, int pageIndex) {
    return randomTransitions && pageIndex % 3 == 1;
}
template <class Generator>
int kindAfterPageStep(bool randomTransitions, int pageIndex, int currentKind, Generator& generator) {
    if (!drawsRandomKind(randomTransitions, pageIndex)) return currentKind;
    return std::uniform_int_distribution<int>(1, 8)(generator);
}

// What the page build knows when it asks for an effect.
struct TransitionSetup {
    int kind = CrossFade;   // transitionKind
    int pageIndex = 0;      // the new page
    int speed = 5;          // transitionSpeed, for slides
    int steps = 64;         // transitionSteps, for fades
    int acceleration = 1;   // transitionAcceleration
    bool version5 = false;  // never true outside Windows
    int screenWidth = 1024; //
    // The previous picture was shown with transitions; without it the new
    // picture comes without any effect (first picture after switching on).
    bool previousHadTransition = true;
};

struct TransitionPlan {
    int kind = Cut;    // the effect drawn: 0, 1, 2, 4, 5, 7 or 8
    int passes = 0;    // 0: the new picture at once
    int slideStep = 0; // slides: band growth per pass in pixels
    int steps = 0;     // fades: n, a power of two
    int shift = 0;     // fades: log2 n
    int width = 0;     // picture size the passes are drawn at
    int height = 0;
};

// The plan for pictures of width x height. Fades need n > 0; a cut, the
// first picture and a picture without area get no passes.
TransitionPlan planTransition(const TransitionSetup& setup, int width, int height);

// Draws pass `pass` (0 ... passes - 1) into `frame` (made the size of the
// plan). `from` and `to` must have the plan's size; false (and nothing
// drawn) when they do not or the pass is outside the plan.
//  slides: the band of `to` from the named edge, (pass + 1) x step wide,
//          over `from`;
//  fade through black: passes 0 ... n darken `from` with c = n ... 0,
//          passes n+1 ... 2n+1 brighten `to` with c = 0 ... n,
//          channel = (c x value) >> log2 n;
//  cross-fade: pass c = 0 ... n,
//          channel = ((n - c) x from >> log2 n) + (c x to >> log2 n).
bool renderPass(const TransitionPlan& plan, const Picture& from, const Picture& to, int pass, Picture& frame);

// The extent of the band of a slide after `pass`, limited to the picture.
int slideBand(const TransitionPlan& plan, int pass);

} // namespace pixels
