#pragma once
// Key polling for long loops (waits, searches, transitions): whether Esc, F2
// or F5 is held now, or was pressed since the last poll of that key.

namespace platform {

enum class PolledKey { Esc, F2, F5 };

class KeyState {
public:
    virtual ~KeyState() = default;
    // Held down at this moment.
    virtual bool isDown(PolledKey key) = 0;
    // Pressed at least once since the previous call for this key; the call
    // clears the mark.
    virtual bool pressedSincePoll(PolledKey key) = 0;
    // Held now or pressed since the last poll: what "Esc ends the wait" means.
    bool downOrPressed(PolledKey key) {
        const bool pressed = pressedSincePoll(key);
        return isDown(key) || pressed;
    }
};

} // namespace platform
