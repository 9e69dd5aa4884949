/*
 * Connects the show's state to the transition dialogs and to the player that draws the effects. A
 * dialog request copies the settings out of the state, lets one dialog member edit the copy and
 * writes it back. An effect request turns the state into a setup, stops the slideshow timer and
 * blocks inside the player until the effect has ended, while frames go to the stage label. During
 * that wait events are still processed, so an application-wide filter holds back keys and clicks.
 */
#include "runner/transitions/transitionpart.h"

#include "runner/transitions/transitiondialogs.h"
#include "system/processes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace runner {

// Mirror of storeTransitionSettings(): a setting must be copied in both functions, or a dialog
// would show a default for it or lose its change.
transitions::TransitionSettings transitionSettingsOf(const ShowState& state) {
    transitions::TransitionSettings s;
    s.transitionsOn = state.show.transitionsOn;
    s.kind = state.run.transitionKind;
    s.speed = state.run.transitionSpeed;
    s.steps = state.run.transitionSteps;
    s.randomTransitions = state.show.randomTransitions;
    s.chosenKind = state.run.chosenKind;
    s.acceleration = state.run.transitionAcceleration;
    s.recordedSpeed = state.run.recordedSpeed;
    s.lastPageHadTransition = state.show.lastPageHadTransition;
    return s;
}

void storeTransitionSettings(const transitions::TransitionSettings& s, ShowState& state) {
    state.show.transitionsOn = s.transitionsOn;
    state.run.transitionKind = s.kind;
    state.run.transitionSpeed = s.speed;
    state.run.transitionSteps = s.steps;
    state.show.randomTransitions = s.randomTransitions;
    state.run.chosenKind = s.chosenKind;
    state.run.transitionAcceleration = s.acceleration;
    state.run.recordedSpeed = s.recordedSpeed;
    state.show.lastPageHadTransition = s.lastPageHadTransition;
}

// Reads the state as it is at the call, so pageIndex and lastPageHadTransition must already have
// the values meant for this effect.
pixels::TransitionSetup transitionSetupOf(const ShowState& state, int screenWidth) {
    pixels::TransitionSetup setup;
    setup.kind = state.run.transitionKind;
    setup.pageIndex = state.show.pageIndex;
    setup.speed = state.run.transitionSpeed;
    setup.steps = state.run.transitionSteps;
    setup.acceleration = state.run.transitionAcceleration;
    setup.version5 = platform::isVersion5();
    setup.screenWidth = screenWidth;
    setup.previousHadTransition = state.show.lastPageHadTransition;
    return setup;
}

// Only references to state, dialogs, stage and timer are kept, so all four must outlive this
// object. The frame sink captures `this` and reaches the label through m_stage.
TransitionPart::TransitionPart(ShowState& state, platform::Dialogs& dialogs, int screenWidth, QLabel& stage,
                               QTimer& timer1, std::function<bool()> onMediaPage)
    : m_state(state), m_dialogs(dialogs), m_screenWidth(screenWidth), m_onMediaPage(std::move(onMediaPage)),
      m_stage(stage), m_timer1(timer1), m_player([this](const QImage& frame) {
          // fromImage() makes a pixmap of its own, which is needed because the frame's pixels are
          // valid only during this call.
          m_stage.setPixmap(QPixmap::fromImage(frame));
          m_stage.resize(frame.size());
      }) {
}

template <class Dialog> bool TransitionPart::dialog(Dialog run) {
    transitions::TransitionSettings settings = transitionSettingsOf(m_state);
    transitions::DialogPage page;
    page.settingsLocked = m_state.show.settingsLocked;
    // An empty function counts as "not a media or document page".
    page.mediaOrDocumentPage = m_onMediaPage && m_onMediaPage();
    page.pictureFormat = m_state.run.pictureFormat;
    transitions::TransitionDialogs dialogs(m_dialogs);
    // `run` is a pointer to a member of TransitionDialogs, so the three public choosers share this
    // copying in and out.
    const transitions::DialogOutcome outcome = (dialogs.*run)(settings, page);
    // Stored whatever the outcome says; showPage only decides whether the page is built again.
    storeTransitionSettings(settings, m_state);
    // Number and text are set together so that they agree: format 3 is also stored as "3". Without
    // a value both stay as they were.
    if (outcome.pictureFormat) {
        m_state.run.pictureFormat = *outcome.pictureFormat;
        m_state.run.pictureFormatAnswer = QString::number(*outcome.pictureFormat);
    }
    return outcome.showPage;
}

bool TransitionPart::chooseAllParameters() {
    return dialog(&transitions::TransitionDialogs::chooseAllParameters);
}

bool TransitionPart::chooseTransition() {
    return dialog(&transitions::TransitionDialogs::chooseTransition);
}

bool TransitionPart::chooseSpeed() {
    return dialog(&transitions::TransitionDialogs::chooseSpeed);
}

void TransitionPart::runTransition(const QImage& oldPicture, const QImage& newPicture) {
    if (m_player.isRunning()) return; // a page build during an effect shows its picture at once
    const pixels::TransitionSetup setup = transitionSetupOf(m_state, m_screenWidth);
    // Planning first leaves timer and filters untouched when there is nothing to show.
    if (pixels::planTransition(setup, newPicture.width(), newPicture.height()).passes == 0) return;
    // A timer that was off must stay off afterwards; one that was on begins a full interval after
    // the effect.
    const bool timerWasOn = m_timer1.isActive();
    m_timer1.stop();
    // The filter installed last on the application sees its events first:
    // this one holds back keys and clicks, the player's (put in front of it)
    // takes Esc. Both stay, so that the release of an Esc that ended an
    // effect is still held back after it.
    QCoreApplication* app = QCoreApplication::instance();
    // Installing a filter again moves it to the front, so repeated effects keep the order of the
    // two filters without adding duplicates.
    app->installEventFilter(this);
    m_player.watchKeysOf(app);
    m_player.run(setup, oldPicture, newPicture);
    if (timerWasOn) m_timer1.start();
}

bool TransitionPart::eventFilter(QObject* watched, QEvent* event) {
    // Events reach the window object first and then its widgets; the widgets' share is held back.
    if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
    const bool running = m_player.isRunning();
    // Key events go through m_keyHold even when no effect runs; `running` tells it which case
    // applies.
    if (KeyHold::isKeyEvent(*event)) return m_keyHold.holdBack(*event, running);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // True swallows the event, so clicks and wheel turns during an effect are dropped, while
        // mouse moves pass.
        return running;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace runner
