#pragma once
// The wait of page scripts and slideshows: n milliseconds in which the window
// keeps painting and taking input, ended at once by Esc. It sleeps in the
// event loop between short polls of the key state, never in one long sleep.

#include "system/keystate.h"

#include <functional>

namespace runner::pagescript {

class EscWait {
public:
    explicit EscWait(platform::KeyState& keys) : m_keys(keys) {}

    // Called on every poll, for tests and for paint hooks; may be empty.
    void setOnPoll(std::function<void()> onPoll) { m_onPoll = std::move(onPoll); }

    // Waits `ms` milliseconds (nothing at all for 0 or less); false when Esc ended it.
    bool wait(int ms);
    // Whether Esc is held now or was pressed since the last poll.
    bool escape();
    // Handles pending window events once.
    void processEvents();

private:
    platform::KeyState& m_keys;
    std::function<void()> m_onPoll;
};

} // namespace runner::pagescript
