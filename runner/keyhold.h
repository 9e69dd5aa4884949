#pragma once
// Keys pressed while something runs on the stage (a page script, a
// transition) wait with their releases, so that they do not act on the show
// afterwards: a key's repeat may still end after the run. A key stays held
// until it is pressed anew once the run is over.

#include <QEvent>
#include <QSet>

namespace runner {

class KeyHold {
public:
    // The events whose fate holdBack decides: key presses and releases and
    // the shortcut check that comes before a press.
    static bool isKeyEvent(const QEvent& event);
    // True when the key event is to be held back; `running` tells whether the
    // run is on now. Events that are no key events are never held.
    bool holdBack(const QEvent& event, bool running);

private:
    QSet<int> m_held; // keys pressed during a run, until pressed anew after it
};

} // namespace runner
