#pragma once
// The commands of a running show: the navigator labels, and through its
// pieces the keys of FormKeyUp (ShowKeys), the slideshow menu and timer
// (SlideshowControl) and the page steps (PageSteps). Each command tests its
// guards in a fixed order; the first that matches answers with its message
// or does nothing.

#include "runner/commandtexts.h"
#include "runner/pagedisplay.h"
#include "runner/pagesteps.h"
#include "runner/showcontent.h"
#include "runner/showkeys.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "runner/slideshowcontrol.h"
#include "system/dialogs.h"

#include <QString>
#include <Qt>

#include <array>

namespace runner {

class Navigator;

struct NavigatorLabel {
    const char* name; // component name, "Label26"
    QString caption;  // "[G]"
    QString toolTip;  // "Zu einer Bildseite gehen"
    void (Navigator::*click)();
};
// Left to right after the page counter Label11.
const std::array<NavigatorLabel, 12>& navigatorLabels();

class Navigator {
public:
    Navigator(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
              platform::Dialogs& dialogs);
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;

    // Navigator labels.
    void label4Click();  // [>]
    void label5Click();  // [<]
    void label26Click(); // [G]
    void label23Click(); // [?]
    void label12Click(); // [T]
    void label6Click();  // [D]
    void label9Click();  // [~]
    void label27Click(); // [M]
    void label7Click();  // [V]
    void label8Click();  // [W]
    void label28Click(); // [Z]
    void label10Click(); // [E]

    // Keys: Qt key code and modifiers of the key-up event.
    void formKeyUp(int key, Qt::KeyboardModifiers modifiers);

    PageSteps& steps() { return m_steps; }
    SlideshowControl& slideshow() { return m_slideshow; }
    ShowKeys& keys() { return m_keys; }
    int videoSize() const { return m_memory.videoSize; }
    bool videoFrame() const { return m_memory.videoFrame; }

private:
    bool zoomed() const { return m_state.page.zoomFactor != 1.0; }
    void say(const QString& message);

    ShowState& m_state;
    PageDisplay& m_display;
    ShowPorts m_ports;
    platform::Dialogs& m_dialogs;
    NavigatorMemory m_memory;
    PageSteps m_steps;
    SlideshowControl m_slideshow;
    ShowKeys m_keys;
};

} // namespace runner
