#pragma once
// KeyState fed by an application event filter: install it once on the
// QApplication; it watches every key event of every window of the program.
// A key pressed in a modal dialog counts while that dialog is open (a loop
// it runs may poll it) and is forgotten when the dialog closes: the Esc that
// closes a box never stops the wait behind it.

#include "system/keystate.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>

namespace platform {

class QtKeyState : public QObject, public KeyState {
    Q_OBJECT
public:
    explicit QtKeyState(QObject* parent = nullptr);
    void install();

    bool isDown(PolledKey key) override;
    bool pressedSincePoll(PolledKey key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forgetDialogKey(int slot);

    std::array<bool, 3> m_down{};
    std::array<bool, 3> m_pressed{};
    // The modal dialog a key was pressed in: once it has closed, the key was
    // its own and means nothing to the window behind it.
    std::array<QPointer<QWidget>, 3> m_dialog{};
    std::array<bool, 3> m_dialogKey{};
};

} // namespace platform
