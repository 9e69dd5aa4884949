#pragma once
// The values the transition and slideshow logic reads and sets. The window
// keeps them in its show state and copies them in and out; the logic here
// needs nothing else of the show.

namespace runner::transitions {

struct TransitionSettings {
    bool transitionsOn = false;
    int kind = 8;  // 0 ... 8 (9 only as a dialog answer)
    int speed = 5; // 1 ... 9
    int steps = 64;
    bool randomTransitions = false;
    int chosenKind = 0;    // last kind of the transition dialog; the picture format dialog applies it
    int acceleration = 1;  // 1 ... 3
    int recordedSpeed = 0; // speed chosen in the speed dialog; 0: none. Replaces the speed of "gc" pages
    bool lastPageHadTransition = false; // false: the next picture is a first picture, without effect
};

struct SlideshowSettings {
    bool slideshowOn = false;
    int slideIntervalMs = 0; // presentation time of a page
};

// Timer1 of the main window as the logic sees it.
struct SlideshowTimer {
    bool on = false;
    int intervalMs = 4000;
};

} // namespace runner::transitions
