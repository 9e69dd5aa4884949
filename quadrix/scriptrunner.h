#pragma once
// The script runner: the lines of the script text from the caret line down to
// "end.", each first scanned for control statements (pauses, inputs, jumps,
// formula texts), then handed to the line evaluator.

#include "quadrix/lineevaluator.h"
#include "quadrix/session.h"

#include <QString>

#include <functional>

namespace quadrix {

// What a run tells after each line it evaluated (the script checker listens).
struct LineReport {
    int line = 0; // index in the text as it stands then (results may have been inserted above)
    QString text; // the line as it was evaluated
    LineResult result = LineResult::Done;
    bool setErrorFlag = false; // the error flag was clear before the line and set after it
};

class ScriptRunner {
public:
    explicit ScriptRunner(Session& session) : m_session(session) {}

    // Called after every line the run evaluated; returning false ends the run
    // as Esc does (a checker bounds its runs so).
    void setLineObserver(std::function<bool(const LineReport&)> observer) {
        m_observer = std::move(observer);
    }

    // Runs from the caret line. A page script of the show keeps the
    // variables and points (no ClearValues at the start). Returns whether the
    // run ended with the error flag set (the run clears the flag as it ends).
    bool RunScript(bool pageScript = false);

    // Longest wait step, so that Esc is seen quickly during wait(t).
    static constexpr int kWaitPollMilliseconds = 10;

private:
    Session& m_session;
    std::function<bool(const LineReport&)> m_observer;
};

// Replaces <var>, <funtex1>, [A] and {A} placeholders by values.
QString FillPlaceholders(Session& session, const QString& text);

// Prints the picture as "Grafik N" (N counts up in each run) when the graphic
// panel is visible; what F5 after a pause, selection or input does.
void PrintGraphic(Session& session);

} // namespace quadrix
