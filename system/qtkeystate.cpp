#include "system/qtkeystate.h"

#include <QApplication>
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

void QtKeyState::forgetDialogKey(int slot) {
    if (!m_dialogKey[slot]) return;
    if (m_dialog[slot] && m_dialog[slot]->isVisible()) return; // still open: its own loops see the key
    m_dialogKey[slot] = false;
    m_dialog[slot] = nullptr;
    m_down[slot] = false;
    m_pressed[slot] = false;
}

bool QtKeyState::isDown(PolledKey key) {
    // Long loops call this between steps; let the key events in first.
    QCoreApplication::processEvents();
    const int i = static_cast<int>(key);
    forgetDialogKey(i);
    return m_down[i];
}

bool QtKeyState::pressedSincePoll(PolledKey key) {
    QCoreApplication::processEvents();
    const int i = static_cast<int>(key);
    forgetDialogKey(i);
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
                m_dialog[i] = QApplication::activeModalWidget();
                m_dialogKey[i] = !m_dialog[i].isNull();
            } else {
                m_down[i] = false;
                forgetDialogKey(i);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
