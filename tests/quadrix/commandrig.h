#pragma once
// A QUADRIX session with the real command dispatcher for the command tests:
// own state and variables, a 1024 x 768 work area, scripted dialogs and keys.
// Lines run through the real line evaluator, in step mode or as in a script.

#include "support/quadrixsession.h"

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace commandtest {

struct CommandRig : headless::QuadrixSession {
    // Runs `line` as the only line of the text (step mode unless `inScript`)
    // and returns the text afterwards.
    QStringList run(const QString& line, bool inScript) {
        evaluateOnly(line, inScript);
        return area.richEdit1.lines();
    }
    // Runs line n of the current text.
    QStringList runLine(int n, bool inScript) {
        evaluateLine(n, inScript);
        return area.richEdit1.lines();
    }
};

} // namespace commandtest
