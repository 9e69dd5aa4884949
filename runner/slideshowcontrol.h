#pragma once
// The slideshow of a running show: the slideshow menu and its items, the
// presentation time and the step of Timer1. The rules themselves are those
// of the transitions part; this maps the show's state onto them.

#include "runner/pagedisplay.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "system/dialogs.h"

namespace runner {

class SlideshowControl {
public:
    SlideshowControl(ShowState& state, PageDisplay& display, const ShowPorts& ports,
                     platform::Dialogs& dialogs);

    // PopupMenu1 after its guards ([~], F3); false when a guard refused it.
    bool openMenu();

    // Items of the slideshow menu.
    void menuAllParameters();
    void menuPictureFormat();
    void menuTransitions();
    void menuSpeed();
    void menuSlideshowOn();
    void menuSlideshowOff();

    void timer1Timer();
    void slideshowControlStep();
    void choosePresentationTime();
    // The transition dialogs refuse a locked page and do nothing on a media or
    // document page; the speed dialog needs transitions switched on. A dialog
    // that changed the settings builds the page again.
    void transitionDialog(bool (TransitionPort::*dialog)());

private:
    class Host;
    bool slideshowMenuGuardsPass();
    void say(const QString& message);

    ShowState& m_state;
    PageDisplay& m_display;
    ShowPorts m_ports;
    platform::Dialogs& m_dialogs;
};

} // namespace runner
