/*
 * Checks both halves of the slideshow: the decision taken when timer 1 fires, and the menu actions
 * that start, stop and time the show. The decision is tested as a plain mapping from a tick to an
 * action, with no timer running. The menu actions take their answers from scripted dialogs and
 * write into the settings and timer passed to them, while a recording host logs the window calls
 * in order.
 */
#include "runner/transitions/slideshow.h"

#include "system/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace runner::transitions;
using platform::ScriptedDialogs;

namespace {

struct RecordingHost : SlideshowHost {
    QStringList calls;
    const SlideshowTimer* timer = nullptr;
    // Logs the timer state at the moment of the call, so a test can tell whether the timer was
    // started before or after the page was shown. With no timer attached it logs "off".
    void showPage() override {
        calls << QStringLiteral("showPage timer %1").arg(timer && timer->on ? "on" : "off");
    }
    void setTopMost(bool topMost) override { calls << QStringLiteral("topMost %1").arg(topMost); }
    void hideBrightnessPanel() override { calls << QStringLiteral("hidePanel2"); }
};

// The other fields keep their defaults, and the table leans on that: the row that sets
// backSoundPresent alone expects a restart, so backSoundWanted must be on by default.
SlideshowTick runningOn(int page, int count) {
    SlideshowTick t;
    t.slideshowOn = true;
    t.pageIndex = page;
    t.pageCount = count;
    return t;
}

} // namespace

TEST(Slideshow, Timer1WaitsForSoundsAndHandedOverPages) {
    struct Case {
        const char* why;
        SlideshowTick tick;
        TickAction action;
        bool restartBackSound;
        // Compared for NextPage rows alone; the 0 in the StopTimer and Wait rows is filler.
        int next;
    };
    // Takes the tick by value, so a row changes its own copy and base stays page 2 of 5 for the
    // rows after it.
    auto with = [](SlideshowTick t, auto change) {
        change(t);
        return t;
    };
    const SlideshowTick base = runningOn(2, 5);
    const Case cases[] = {
        {"off stops the timer", with(base, [](auto& t) { t.slideshowOn = false; }), TickAction::StopTimer,
         false, 0},
        {"a plain page steps on", base, TickAction::NextPage, false, 3},
        {"the last page wraps to 0", runningOn(4, 5), TickAction::NextPage, false, 0},
        {"a page handed to another program waits for [>]", with(base, [](auto& t) { t.externalPage = true; }),
         TickAction::Wait, false, 0},
        {"an internal media page waits while it plays",
         with(base, [](auto& t) { t.externalPage = t.playedInternally = t.playerPlaying = true; }),
         TickAction::Wait, false, 0},
        {"... and goes on at its end",
         with(base, [](auto& t) { t.externalPage = t.playedInternally = true; }), TickAction::NextPage, false,
         3},
        {"a page sound is waited for", with(base, [](auto& t) { t.pageHasSound = t.playerPlaying = true; }),
         TickAction::Wait, false, 0},
        {"an idle player restarts the background sound",
         with(base, [](auto& t) { t.backSoundPresent = true; }), TickAction::NextPage, true, 3},
        {"a playing background sound goes on",
         with(base, [](auto& t) { t.backSoundPresent = t.playerPlaying = true; }), TickAction::NextPage,
         false, 3},
        {"F5 off keeps it silent",
         with(base,
              [](auto& t) {
                  t.backSoundPresent = true;
                  t.backSoundWanted = false;
              }),
         TickAction::NextPage, false, 3},
    };
    for (const Case& c : cases) {
        const TickDecision d = timer1Decision(c.tick);
        EXPECT_EQ(d.action, c.action) << c.why;
        EXPECT_EQ(d.restartBackSound, c.restartBackSound) << c.why;
        if (c.action == TickAction::NextPage) {
            EXPECT_EQ(d.nextPageIndex, c.next) << c.why;
        }
    }
    // The chosen 7000 ms holds in the plain case; the flag cuts it to 1000, and a third argument
    // of 6 to 2400.
    EXPECT_EQ(timer1IntervalForPage(7000, false), 7000);
    EXPECT_EQ(timer1IntervalForPage(7000, true), 1000);
    EXPECT_EQ(timer1IntervalForPage(7000, false, 6), 2400);
}

TEST(Slideshow, ControlStepStartsAndStops) {
    struct Case {
        const char* answer;
        // 3 and 10 are both accepted, so the range is inclusive. 2, 11, a word and Esc all end at
        // 5000 ms, and the show still starts.
        int intervalMs;
    } cases[] = {{"7", 7000}, {"3", 3000},      {"10", 10000}, {"11", 5000},
                 {"2", 5000}, {"sieben", 5000}, {"ESC", 5000}};
    for (const Case& c : cases) {
        ScriptedDialogs dialogs({QString::fromUtf8(c.answer)});
        RecordingHost host;
        SlideshowSettings settings;
        SlideshowTimer timer;
        host.timer = &timer;
        // This control is a temporary and another one stops the show below, so the running state
        // has to live in settings and timer.
        SlideshowControl(dialogs, host).menuSlideshowOn(settings, timer, false);
        EXPECT_TRUE(settings.slideshowOn);
        EXPECT_EQ(settings.slideIntervalMs, c.intervalMs) << c.answer;
        EXPECT_EQ(timer.intervalMs, c.intervalMs) << c.answer;
        EXPECT_TRUE(timer.on);
        // The page is shown while the timer is still off, yet the timer ends up on: it is started
        // after the page call.
        EXPECT_EQ(host.calls, (QStringList{"topMost 0", "hidePanel2", "showPage timer off"})) << c.answer;
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].caption, QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"));
        EXPECT_EQ(dialogs.records()[0].text,
                  QStringLiteral("Automatische Slideshow steuern\rmit verschiebbarer Navigatorleiste.\r "));

        host.calls.clear();
        SlideshowControl(dialogs, host).menuSlideshowOff(settings, timer, false);
        EXPECT_FALSE(settings.slideshowOn);
        EXPECT_FALSE(timer.on);
        EXPECT_EQ(host.calls, (QStringList{"topMost 1", "hidePanel2"}));
        // The same dialogs object served the start, so this single message also proves that an
        // answer such as "11" became 5000 without a message.
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Slideshow angehalten .....")});
    }
}

TEST(Slideshow, MenuGuards) {
    ScriptedDialogs dialogs;
    RecordingHost host;
    SlideshowSettings settings;
    SlideshowTimer timer;
    SlideshowControl control(dialogs, host);
    control.menuSlideshowOn(settings, timer, true);
    EXPECT_FALSE(settings.slideshowOn) << "not while a page script runs";
    control.menuSlideshowOff(settings, timer, false);
    // The log was not cleared after the refused start, so this one entry also shows that the start
    // made no host call.
    EXPECT_EQ(host.calls, QStringList{"topMost 1"}) << "always top-most again, nothing else when off";
    settings.slideshowOn = true;
    timer.on = true;
    control.menuSlideshowOff(settings, timer, true);
    EXPECT_TRUE(settings.slideshowOn) << "a page script keeps it running";
    EXPECT_TRUE(timer.on);
}

TEST(Slideshow, PresentationTimeDoesNotStartTheShow) {
    struct Case {
        int currentMs;
        const char* answer;
        // Esc keeps a current time of 8000, but a current 0 falls back to 5000. An answer out of
        // range or not a number gives 5000 as well, instead of keeping the 8000.
        int intervalMs;
    } cases[] = {
        {8000, "4", 4000}, {8000, "11", 5000}, {8000, "ESC", 8000}, {0, "ESC", 5000}, {8000, "x", 5000}};
    for (const Case& c : cases) {
        ScriptedDialogs dialogs({QString::fromUtf8(c.answer)});
        RecordingHost host;
        SlideshowSettings settings{false, c.currentMs};
        SlideshowTimer timer;
        SlideshowControl(dialogs, host).choosePresentationTime(settings, timer);
        EXPECT_EQ(settings.slideIntervalMs, c.intervalMs) << c.answer;
        EXPECT_EQ(timer.intervalMs, c.intervalMs) << c.answer;
        EXPECT_FALSE(timer.on);
        EXPECT_FALSE(settings.slideshowOn);
        EXPECT_TRUE(host.calls.isEmpty());
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].text, QStringLiteral("der Bilder einer Slideshow\r "));
    }
}
