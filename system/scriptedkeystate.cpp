/*
 * Answers key polls from a script. Every poll, of whichever key, first advances one shared
 * counter, so a press due at that poll is already seen by it.
 */
#include "system/scriptedkeystate.h"

#include <algorithm>

namespace platform {

void ScriptedKeyState::advance() {
    ++m_polls;
    // A press scheduled for a poll already past comes due at the next one.
    auto due = [this](const Scheduled& s) { return s.poll <= m_polls; };
    for (const Scheduled& s : m_schedule)
        if (due(s)) m_pressed[s.key] = true;
    m_schedule.erase(std::remove_if(m_schedule.begin(), m_schedule.end(), due), m_schedule.end());
}

bool ScriptedKeyState::isDown(PolledKey key) {
    advance();
    return m_down[key];
}

bool ScriptedKeyState::pressedSincePoll(PolledKey key) {
    advance();
    const bool was = m_pressed[key];
    m_pressed[key] = false;
    return was;
}

} // namespace platform
