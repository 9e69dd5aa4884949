#pragma once
// What the keys of a presentation remote need of the main window: the black
// screen of "." over everything the window shows, and whether the focused
// control takes typed text (then paging keys belong to it, not to the show).

class QWidget;

namespace runner {

// True for a visible, enabled control the user types into: an editable line,
// text box or spin box, or an editable combo box.
bool takesTypedText(const QWidget* control);

// A black cover over the whole window, above the stage and its panels.
class BlackCover {
public:
    explicit BlackCover(QWidget& window);
    void setShown(bool shown);
    bool shown() const;

private:
    QWidget& m_window;
    QWidget* m_cover;
};

} // namespace runner
