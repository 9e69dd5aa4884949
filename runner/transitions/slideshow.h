#pragma once
// The slideshow: its menu items, the control step that starts or stops it,
// the presentation time, the interval of each page and the decision of each
// Timer1 tick (wait for sounds and media, restart the background sound, go
// on to the next page).

#include "runner/transitions/transitionsettings.h"
#include "system/dialogs.h"

namespace runner::transitions {

// What the slideshow asks of the main window.
class SlideshowHost {
public:
    virtual ~SlideshowHost() = default;
    virtual void showPage() = 0; // rebuild the current page
    virtual void setTopMost(bool topMost) = 0;
    virtual void hideBrightnessPanel() = 0; // Panel2
};

// The state of the page and the player when Timer1 ticks.
struct SlideshowTick {
    bool slideshowOn = false;
    int pageIndex = 0;
    int pageCount = 0;
    bool externalPage = false;     // media or document page
    bool playedInternally = false; // ... played by our own player
    bool pageHasSound = false;     // the page's own sound (or an MP3 page)
    bool playerPlaying = false;
    bool backSoundPresent = false; // the show has a background sound
    bool backSoundWanted = true;   // F5 has not switched it off
};

enum class TickAction {
    StopTimer, // the slideshow is off
    Wait,      // a handed-over page, or a sound still playing: nothing this tick
    NextPage,  // hide the text overlay, go to `nextPageIndex`, random kind rule, showPage
};

struct TickDecision {
    TickAction action = TickAction::Wait;
    bool restartBackSound = false; // before the step: the player is idle
    int nextPageIndex = 0;
};

TickDecision timer1Decision(const SlideshowTick& tick);

// Timer1's interval for a page: 400 ms per line of a drawn title page, 1000 ms
// with a page sound (so its end is noticed soon), else the presentation time.
int timer1IntervalForPage(int slideIntervalMs, bool pageHasSound, int drawnTitleLines = 0);

// The interval of the slideshow a show starts by itself.
constexpr int kAutoSlideshowIntervalMs = 3000;

class SlideshowControl {
public:
    SlideshowControl(platform::Dialogs& dialogs, SlideshowHost& host) : m_dialogs(dialogs), m_host(host) {}

    // Menu "Slideshow EIN": not while a page script runs or the slideshow is on.
    void menuSlideshowOn(SlideshowSettings& settings, SlideshowTimer& timer, bool pageScriptRunning);
    // Menu "Slideshow AUS": always top-most again; stops only a running slideshow.
    void menuSlideshowOff(SlideshowSettings& settings, SlideshowTimer& timer, bool pageScriptRunning);
    // Off: "Slideshow angehalten ....."; on: asks the presentation time and starts Timer1.
    void slideshowControlStep(SlideshowSettings& settings, SlideshowTimer& timer);
    // Shift+F3: the presentation time alone; the slideshow is not started.
    void choosePresentationTime(SlideshowSettings& settings, SlideshowTimer& timer);

private:
    platform::Dialogs& m_dialogs;
    SlideshowHost& m_host;
};

} // namespace runner::transitions
