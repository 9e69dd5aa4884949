#pragma once
// The transitions part of the main window: the dialogs of F2, Shift+F2 and
// the speed menu on the show's state, and the effects shown on the stage
// picture Image1, one pass per display frame. While an effect runs the
// slideshow's Timer1 is off, Esc finishes the effect (and only the effect),
// and other keys and clicks wait, so no command starts in the middle of a
// page build.

#include "runner/keyhold.h"
#include "runner/showstate.h"
#include "runner/transitions/transitionplayer.h"
#include "runner/transitions/transitionport.h"
#include "runner/transitions/transitionsettings.h"
#include "system/dialogs.h"

#include <QObject>

#include <functional>

class QLabel;
class QTimer;

namespace runner {

// The transition settings of the show's state, and back.
transitions::TransitionSettings transitionSettingsOf(const ShowState& state);
void storeTransitionSettings(const transitions::TransitionSettings& settings, ShowState& state);
// What the page build hands to the effect of the page `state.show.pageIndex`.
pixels::TransitionSetup transitionSetupOf(const ShowState& state, int screenWidth);

class TransitionPart : public QObject, public TransitionPort {
public:
    // `stage` shows the frames; `timer1` is the slideshow's timer;
    // `onMediaPage` tells whether the current page is a media or document page.
    TransitionPart(ShowState& state, platform::Dialogs& dialogs, int screenWidth, QLabel& stage,
                   QTimer& timer1, std::function<bool()> onMediaPage);

    bool chooseAllParameters() override;
    bool chooseTransition() override;
    bool chooseSpeed() override;
    void runTransition(const QImage& oldPicture, const QImage& newPicture) override;

    transitions::TransitionPlayer& player() { return m_player; }
    bool running() const { return m_player.isRunning(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Dialog> bool dialog(Dialog run);

    ShowState& m_state;
    platform::Dialogs& m_dialogs;
    int m_screenWidth;
    std::function<bool()> m_onMediaPage;
    QLabel& m_stage;
    QTimer& m_timer1;
    transitions::TransitionPlayer m_player;
    KeyHold m_keyHold; // keys pressed during an effect
};

} // namespace runner
