#pragma once
// KeyState fed by an application event filter: install it once on the
// QApplication; it watches every key event of every window of the program.

#include "system/keystate.h"

#include <QObject>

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
    std::array<bool, 3> m_down{};
    std::array<bool, 3> m_pressed{};
};

} // namespace platform
