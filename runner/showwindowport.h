#pragma once
// What the show logic asks of the main window itself: its modes, the start
// screen, the navigator, the slideshow menu, the end of the program.

namespace runner {

class ShowWindowPort {
public:
    virtual ~ShowWindowPort() = default;
    virtual void enterShowWindow() {}    // full screen, black, stage and navigator in front
    virtual void resetToStartScreen() {} // back to the start screen (the window's own clean-up)
    virtual void setFramed(bool /*framed*/) {}
    virtual void endProgram() {}
    virtual void openSlideshowMenu() {} // PopupMenu1 at the [~] label; returns when it closes
    virtual void toggleNavigator() {}
    virtual void setTopMost(bool /*topMost*/) {}
    // A control the user types into (a gap field, the QUADRIX panel) has the keyboard focus.
    virtual bool inputHasFocus() const { return false; }
    // The presenter's black screen over the whole stage, until the next key.
    virtual void setScreenBlanked(bool /*blanked*/) {}
    virtual bool screenBlanked() const { return false; }
};

} // namespace runner
