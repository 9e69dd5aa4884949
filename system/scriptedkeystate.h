#pragma once
// KeyState for tests and tools: keys are pressed or held by the test, or at
// a given poll number, so that "Esc at the third poll" can be scripted.

#include "system/keystate.h"

#include <map>
#include <vector>

namespace platform {

class ScriptedKeyState : public KeyState {
public:
    void press(PolledKey key) { m_pressed[key] = true; }
    void setDown(PolledKey key, bool down) { m_down[key] = down; }
    // The key counts as pressed once the total number of polls (of any key)
    // reaches `pollNumber` (1-based).
    void pressAtPoll(PolledKey key, int pollNumber) { m_schedule.push_back({key, pollNumber}); }
    int polls() const { return m_polls; }

    bool isDown(PolledKey key) override;
    bool pressedSincePoll(PolledKey key) override;

private:
    struct Scheduled {
        PolledKey key;
        int poll;
    };
    void advance();
    std::map<PolledKey, bool> m_down;
    std::map<PolledKey, bool> m_pressed;
    std::vector<Scheduled> m_schedule;
    int m_polls = 0;
};

} // namespace platform
