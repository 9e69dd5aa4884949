/*
 * Answers the slideshow menu, the presentation time and the timer tick by handing the show's state
 * to the rules in runner/transitions and acting on their answer. Commands that can change
 * slideshow settings run inside a short-lived Host, which copies the state in, lets the rules edit
 * the copies and writes them back. The timer tick needs no Host: it fills a snapshot, gets a
 * decision and turns the page itself. The transition dialogs are checked for a refusal first, and
 * the page is rebuilt only when the dialog returns true.
 */
#include "runner/slideshowcontrol.h"

#include "runner/commandtexts.h"
#include "runner/pixels/transition.h"
#include "runner/transitions/slideshow.h"
#include "runner/transitions/transitiondialogs.h"

#include <QRandomGenerator>

namespace runner {

// The window as the slideshow rules see it. The settings and Timer1 are
// copies of the show's state while a rule runs; they are written back
// before the page is built, so that the page build sees the new values.
class SlideshowControl::Host : public transitions::SlideshowHost {
public:
    // The state is read once, at construction, so a Host must stay local to one rule run. One kept
    // longer would write old values over newer ones when it is destroyed.
    explicit Host(SlideshowControl& control) : m_c(control) {
        settings.slideshowOn = m_c.m_state.show.slideshowOn;
        settings.slideIntervalMs = m_c.m_state.show.slideIntervalMs;
        timer.on = m_c.m_display.stage().timerOn;
        timer.intervalMs = m_c.m_display.stage().timerIntervalMs;
    }
    // Covers the rules that change settings without showing a page: their edits reach the show's
    // state here.
    ~Host() override { writeBack(); }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    void showPage() override {
        writeBack();
        m_c.m_display.showPage();
        // Takes over what the page build left in the timer and the slideshow switch. Without this
        // the destructor would write the older copies back and undo it.
        timer.on = m_c.m_display.stage().timerOn;
        timer.intervalMs = m_c.m_display.stage().timerIntervalMs;
        settings.slideshowOn = m_c.m_state.show.slideshowOn;
    }
    void setTopMost(bool topMost) override { m_c.m_ports.window.setTopMost(topMost); }
    void hideBrightnessPanel() override { m_c.m_ports.imageTools.hideBrightnessPanel(); }

    transitions::SlideshowSettings settings;
    transitions::SlideshowTimer timer;

private:
    void writeBack() {
        m_c.m_state.show.slideshowOn = settings.slideshowOn;
        m_c.m_state.show.slideIntervalMs = settings.slideIntervalMs;
        m_c.m_display.stage().timerOn = timer.on;
        m_c.m_display.stage().timerIntervalMs = timer.intervalMs;
    }
    SlideshowControl& m_c;
};

SlideshowControl::SlideshowControl(ShowState& state, PageDisplay& display, const ShowPorts& ports,
                                   platform::Dialogs& dialogs)
    : m_state(state), m_display(display), m_ports(ports), m_dialogs(dialogs) {
}

void SlideshowControl::say(const QString& message) {
    m_dialogs.message(message);
}

// The checks run in order and stop at the first that fails, so a refusal gives one message. The
// comma operator speaks the text and still returns false.
bool SlideshowControl::slideshowMenuGuardsPass() {
    if (m_state.page.freeNavigation || !m_state.page.backAllowed) return say(text::locked()), false;
    if (m_state.page.gapTextOnPage || m_state.page.plotterActive || m_state.show.clickQuizShow())
        return say(text::locked()), false;
    // Locked settings do not close the menu when autoSlideshow is set.
    if (m_state.show.settingsLocked && !m_state.show.autoSlideshow) return say(text::locked()), false;
    if (m_state.page.pageScriptRunning) return say(text::locked()), false;
    return true;
}

bool SlideshowControl::openMenu() {
    if (!slideshowMenuGuardsPass()) return false;
    m_ports.window.openSlideshowMenu();
    return true;
}

// ---- slideshow ----

void SlideshowControl::transitionDialog(bool (TransitionPort::*dialog)()) {
    using transitions::TransitionDialog;
    // The port names a dialog by member function, the rules by enum value. A pointer that is
    // neither speed nor transition counts as all parameters, so a further dialog needs its own
    // case here.
    const TransitionDialog which = dialog == &TransitionPort::chooseSpeed ? TransitionDialog::Speed
                                   : dialog == &TransitionPort::chooseTransition
                                       ? TransitionDialog::Transition
                                       : TransitionDialog::AllParameters;
    transitions::DialogPage page;
    page.settingsLocked = m_state.show.settingsLocked;
    page.mediaOrDocumentPage = m_display.currentKind() == PageKind::External;
    page.pictureFormat = m_state.run.pictureFormat;
    // A refusal with an empty text still refuses, only without a message. The dialog opens when
    // there is no refusal at all.
    if (const auto refusal = transitions::transitionDialogRefusal(which, page, m_state.show.transitionsOn)) {
        if (!refusal->isEmpty()) say(*refusal);
        return;
    }
    if ((m_ports.transitions.*dialog)()) m_display.rebuildPage();
}

void SlideshowControl::menuAllParameters() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    transitionDialog(&TransitionPort::chooseAllParameters);
}

void SlideshowControl::menuPictureFormat() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    m_display.choosePictureFormat();
}

void SlideshowControl::menuTransitions() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    transitionDialog(&TransitionPort::chooseTransition);
}

// Unlike the three items above, speed stays available while the slideshow runs; only a page script
// blocks it.
void SlideshowControl::menuSpeed() {
    if (m_state.page.pageScriptRunning) return;
    transitionDialog(&TransitionPort::chooseSpeed);
}

void SlideshowControl::menuSlideshowOn() {
    Host host(*this);
    // This is the rule class of the same name in transitions. It is a temporary that is gone
    // before host, declared first, writes the settings back at the end of the function.
    transitions::SlideshowControl(m_dialogs, host)
        .menuSlideshowOn(host.settings, host.timer, m_state.page.pageScriptRunning);
}

void SlideshowControl::menuSlideshowOff() {
    Host host(*this);
    transitions::SlideshowControl(m_dialogs, host)
        .menuSlideshowOff(host.settings, host.timer, m_state.page.pageScriptRunning);
}

void SlideshowControl::slideshowControlStep() {
    Host host(*this);
    transitions::SlideshowControl(m_dialogs, host).slideshowControlStep(host.settings, host.timer);
}

void SlideshowControl::choosePresentationTime() {
    Host host(*this);
    transitions::SlideshowControl(m_dialogs, host).choosePresentationTime(host.settings, host.timer);
}

void SlideshowControl::timer1Timer() {
    transitions::SlideshowTick tick;
    tick.slideshowOn = m_state.show.slideshowOn;
    tick.pageIndex = m_state.show.pageIndex;
    tick.pageCount = m_state.show.pageCount;
    tick.externalPage = m_state.page.externalPage;
    tick.playedInternally = m_display.externalPlayedInternally();
    tick.pageHasSound = m_state.page.pageHasSound;
    tick.playerPlaying = m_ports.media.playerPlaying();
    tick.backSoundPresent = m_state.show.backSoundPresent;
    tick.backSoundWanted = m_state.run.backSoundEnabled;
    const transitions::TickDecision decision = transitions::timer1Decision(tick);
    switch (decision.action) {
    case transitions::TickAction::StopTimer:
        // Only the timer stops; slideshowOn keeps its value.
        m_display.stage().timerOn = false;
        return;
    case transitions::TickAction::Wait:
        return;
    case transitions::TickAction::NextPage:
        break;
    }
    if (decision.restartBackSound) m_ports.media.startBackgroundSound();
    m_display.hideTextOverlay();
    m_state.page.textShown = false;
    // The new index is set first because the choice of the transition kind receives it. Both must
    // stand before showPage, which would otherwise build the page from the old values.
    m_state.show.pageIndex = decision.nextPageIndex;
    m_state.run.transitionKind =
        pixels::kindAfterPageStep(m_state.show.randomTransitions, m_state.show.pageIndex,
                                  m_state.run.transitionKind, *QRandomGenerator::global());
    m_display.showPage();
}

} // namespace runner
