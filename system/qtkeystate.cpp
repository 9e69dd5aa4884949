#include "system/qtkeystate.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {
namespace {
int slotOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return 0;
    case Qt::Key_F2:
        return 1;
    case Qt::Key_F5:
        return 2;
    default:
        return -1;
    }
}
} // namespace

QtKeyState::QtKeyState(QObject* parent) : QObject(parent) {
}

void QtKeyState::install() {
    QCoreApplication::instance()->installEventFilter(this);
}

bool QtKeyState::isDown(PolledKey key) {
    // Long loops call this between steps; let the key events in first.
    QCoreApplication::processEvents();
    return m_down[static_cast<int>(key)];
}

bool QtKeyState::pressedSincePoll(PolledKey key) {
    QCoreApplication::processEvents();
    const int i = static_cast<int>(key);
    const bool was = m_pressed[i];
    m_pressed[i] = false;
    return was;
}

bool QtKeyState::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const int i = slotOf(ke->key());
        // Every window of the program delivers the same event to several
        // objects; count it once, at its first receiver.
        if (i >= 0 && !ke->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                if (!m_down[i]) m_pressed[i] = true;
                m_down[i] = true;
            } else {
                m_down[i] = false;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
