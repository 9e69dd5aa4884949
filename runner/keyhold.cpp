/*
 * Decides for each key event whether it is withheld, remembering the keys pressed during a run so
 * that their late releases are withheld too.
 */
#include "runner/keyhold.h"

#include <QKeyEvent>

namespace runner {

bool KeyHold::isKeyEvent(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

bool KeyHold::holdBack(const QEvent& event, bool running) {
    switch (event.type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent&>(event).key();
        if (running)
            m_held.insert(key);
        else
            m_held.remove(key);
        return running;
    }
    case QEvent::KeyRelease:
        // A key pressed during the run and released afterwards is still in the set; the release
        // does not remove it, only a press outside a run does.
        return running || m_held.contains(static_cast<const QKeyEvent&>(event).key());
    case QEvent::ShortcutOverride:
        return running;
    default:
        return false;
    }
}

} // namespace runner
