#pragma once
// The page steps of a running show: next, back, jump, repeat, the end of a
// show and the way back to the start screen, each with its guards in order.

#include "runner/pagedisplay.h"
#include "runner/showcontent.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "system/dialogs.h"

namespace runner {

// What the commands remember between two of them, besides ShowState; the
// start screen sets it back.
struct NavigatorMemory {
    int videoSize = 2; // Alt: 1 original, 2 alternative size of the internal video
    bool videoFrame = false;
    int mediaPictureHiddenOnPage = -1; // [T] hid the media picture of this page
};

class PageSteps {
public:
    PageSteps(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
              platform::Dialogs& dialogs, NavigatorMemory& memory);

    // After loadShow: shows page 0, or reports an empty show and returns to the start screen.
    // False when the show has no pages.
    bool startShowPages();

    void nextPage();
    void previousPage();
    void jumpToPage(bool f9);
    void repeatPage();
    void endShow();
    void resetToStartScreen();

    // [>] and Ctrl+F1: the guarded step forward; false when a guard stopped it.
    bool stepForward();
    // After [>]: once per program run a question show switches into extra mode.
    void switchAfterForward();
    // [<] and Ctrl+F2: the guarded step back.
    void stepBack(bool ctrlF2);
    void closeInfoText();

private:
    bool zoomed() const { return m_state.page.zoomFactor != 1.0; }
    void stepTail();
    void stepCommon();
    bool previousGuardsPass(bool ctrlF2);
    void switchToExtraMode(bool jumpF9);
    void endWithResult();
    void say(const QString& message);

    ShowState& m_state;
    ShowContent& m_content;
    PageDisplay& m_display;
    ShowPorts m_ports;
    platform::Dialogs& m_dialogs;
    NavigatorMemory& m_memory;
};

} // namespace runner
