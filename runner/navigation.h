#pragma once
// The commands of a running show: the navigator labels, the keys of
// FormKeyUp, the slideshow menu and timer, and the page steps (next,
// previous, jump, repeat, end). Each command tests its guards in a fixed
// order; the first that matches answers with its message or does nothing.

#include "runner/pagedisplay.h"
#include "runner/showcontent.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "system/dialogs.h"

#include <QString>
#include <Qt>

#include <array>

namespace runner {

struct NavigatorLabel {
    const char* name; // component name, "Label26"
    QString caption;  // "[G]"
    QString toolTip;  // "Zu einer Bildseite gehen"
};
// Left to right after the page counter Label11.
const std::array<NavigatorLabel, 12>& navigatorLabels();

// Texts the commands answer with.
namespace text {
QString locked();        // "Funktion gesperrt !"
QString stopSlideshow(); // "Zuerst die Slideshow mit [~] anhalten ..."
QString chessLocked();   // "LUMAVIS-Funktion gesperrt !"
QString evaluateFirst(); // "Zuerst <<Bewerten>> ausführen!"
QString emptyShow();     // a show without pages
} // namespace text

class Navigator {
public:
    Navigator(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
              platform::Dialogs& dialogs);

    // After loadShow: shows page 0, or reports an empty show and returns to the start screen.
    // False when the show has no pages.
    bool startShowPages();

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

    void nextPage();
    void previousPage();
    void jumpToPage(bool f9);
    void repeatPage();
    void endShow();
    void resetToStartScreen();

    int videoSize() const { return m_videoSize; }
    bool videoFrame() const { return m_videoFrame; }

private:
    enum class Shift { Plain, Ctrl, Shift };
    void pictureShowKey(int key, Shift shift);
    void questionShowKey(int key, Shift shift);
    void closeInfoText();
    void stepTail();
    void stepCommon();
    bool previousGuardsPass(bool ctrlF2);
    bool slideshowMenuGuardsPass();
    void switchToExtraMode(bool jumpF9);
    void endWithResult();
    void changeQuestionTextSize();
    void transitionDialog(void (TransitionPort::*dialog)());
    bool zoomed() const { return m_state.page.zoomFactor != 1.0; }
    void say(const QString& message);

    ShowState& m_state;
    ShowContent& m_content;
    PageDisplay& m_display;
    ShowPorts m_ports;
    platform::Dialogs& m_dialogs;
    int m_videoSize = 2;
    bool m_videoFrame = false;
    int m_mediaPictureHiddenOnPage = -1;
};

} // namespace runner
