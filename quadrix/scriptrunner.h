#pragma once
// The script runner: the lines of the script text from the caret line down to
// "end.", each first scanned for control statements (pauses, inputs, jumps,
// formula texts), then handed to the line evaluator.

#include "quadrix/session.h"

namespace quadrix {

class ScriptRunner {
public:
    explicit ScriptRunner(Session& session) : m_session(session) {}

    // Runs from the caret line. A page script of the show keeps the
    // variables and points (no ClearValues at the start).
    void RunScript(bool pageScript = false);

    // Longest wait step, so that Esc is seen quickly during wait(t).
    static constexpr int kWaitPollMilliseconds = 10;

private:
    Session& m_session;
};

// Replaces <var>, <funtex1>, [A] and {A} placeholders by values.
QString FillPlaceholders(Session& session, const QString& text);

// Prints the picture as "Grafik N" (N counts up in each run) when the graphic
// panel is visible; what F5 after a pause, selection or input does.
void PrintGraphic(Session& session);

} // namespace quadrix
