#include "runner/slideshowcontrol.h"

#include "runner/commandtexts.h"

#include <QRandomGenerator>

namespace runner {

SlideshowControl::SlideshowControl(ShowState& state, PageDisplay& display, const ShowPorts& ports,
                                   platform::Dialogs& dialogs)
    : m_state(state), m_display(display), m_ports(ports), m_dialogs(dialogs) {
}

void SlideshowControl::say(const QString& message) {
    m_dialogs.message(message);
}

bool SlideshowControl::slideshowMenuGuardsPass() {
    if (m_state.page.freeNavigation || !m_state.page.backAllowed) return say(text::locked()), false;
    if (m_state.page.gapTextOnPage || m_state.page.plotterActive || m_state.show.clickQuizShow())
        return say(text::locked()), false;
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

// The transition dialogs refuse a locked page and do nothing on a media or
// document page; the speed dialog needs transitions switched on.
void SlideshowControl::transitionDialog(void (TransitionPort::*dialog)()) {
    if (m_state.show.settingsLocked) return say(text::locked());
    if (m_display.currentKind() == PageKind::External) return;
    if (dialog == &TransitionPort::chooseSpeed && !m_state.show.transitionsOn)
        return say(QStringLiteral("Abbruch, weil keine Blenden eingestellt sind !"));
    (m_ports.transitions.*dialog)();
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

void SlideshowControl::menuSpeed() {
    if (m_state.page.pageScriptRunning) return;
    transitionDialog(&TransitionPort::chooseSpeed);
}

void SlideshowControl::menuSlideshowOn() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    m_state.show.slideshowOn = true;
    m_ports.window.setTopMost(false);
    slideshowControlStep();
}

void SlideshowControl::menuSlideshowOff() {
    m_ports.window.setTopMost(true);
    if (!m_state.show.slideshowOn || m_state.page.pageScriptRunning) return;
    m_state.show.slideshowOn = false;
    slideshowControlStep();
}

void SlideshowControl::slideshowControlStep() {
    m_ports.imageTools.hideBrightnessPanel();
    StageView& stage = m_display.stage();
    if (!m_state.show.slideshowOn) {
        stage.timerOn = false;
        say(QStringLiteral("Slideshow angehalten ....."));
        return;
    }
    const auto seconds =
        answerInteger(m_dialogs.input(QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"),
                                      QStringLiteral("Automatische Slideshow steuern\rmit verschiebbarer "
                                                     "Navigatorleiste.\r "),
                                      QStringLiteral("5")));
    const int s = seconds && *seconds >= 3 && *seconds <= 10 ? *seconds : 5;
    m_state.show.slideIntervalMs = s * 1000;
    m_display.showPage();
    stage.timerIntervalMs = m_state.show.slideIntervalMs;
    stage.timerOn = true;
}

void SlideshowControl::choosePresentationTime() {
    // Esc leaves the input box with its default, the time set now.
    const QString current = QString::number(m_state.show.slideIntervalMs / 1000);
    const auto seconds = answerInteger(m_dialogs
                                           .input(QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"),
                                                  QStringLiteral("der Bilder einer Slideshow\r "), current)
                                           .value_or(current));
    const int s = seconds && *seconds >= 3 && *seconds <= 10 ? *seconds : 5;
    m_state.show.slideIntervalMs = s * 1000;
    m_display.stage().timerIntervalMs = m_state.show.slideIntervalMs;
}

void SlideshowControl::timer1Timer() {
    StageView& stage = m_display.stage();
    if (!m_state.show.slideshowOn) {
        stage.timerOn = false;
        return;
    }
    if (m_state.show.pageCount <= 0) return;
    const bool playedInternally = m_display.externalPlayedInternally();
    if (m_state.page.externalPage && !playedInternally && !m_state.page.pageHasSound) return;
    if ((m_state.page.pageHasSound || playedInternally) && m_ports.media.playerPlaying()) return;
    if (m_state.show.backSoundPresent && m_state.run.backSoundEnabled && !m_ports.media.playerPlaying())
        m_ports.media.startBackgroundSound();
    m_display.hideTextOverlay();
    m_state.page.textShown = false;
    m_state.show.pageIndex =
        m_state.show.pageIndex + 1 >= m_state.show.pageCount ? 0 : m_state.show.pageIndex + 1;
    if (m_state.show.randomTransitions && m_state.show.pageIndex % 3 == 1)
        m_state.run.transitionKind = QRandomGenerator::global()->bounded(1, 9);
    m_display.showPage();
}

} // namespace runner
