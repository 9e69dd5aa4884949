#pragma once
// A QUADRIX session with the real command dispatcher for the command tests:
// own state and variables, a 1024 x 768 work area, scripted dialogs and keys.
// Lines run through the real line evaluator, in step mode or as in a script.

#include "quadrix/commanddispatcher.h"
#include "quadrix/lineevaluator.h"
#include "quadrix/scriptedscriptdialogs.h"
#include "quadrix/session.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace commandtest {

struct CommandRig {
    quadrix::QuadrixState state;
    expression::VariableTable variables;
    quadrix::WorkArea area = quadrix::WorkArea::create(platform::ScreenInfo::of(1024, 768));
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    quadrix::ScriptedScriptDialogs boxes{dialogs, &keys};
    quadrix::CommandDispatcher dispatcher;
    quadrix::Session session{state, variables, area, dialogs, keys, boxes, &dispatcher};

    // Runs `line` as the only line of the text (step mode unless `inScript`)
    // and returns the text afterwards.
    QStringList run(const QString& line, bool inScript) {
        area.richEdit1.setLines({line});
        return runLine(0, inScript);
    }
    // Runs line n of the current text.
    QStringList runLine(int n, bool inScript) {
        state.scriptRunning = inScript;
        quadrix::EvaluateLine(session, n,
                              inScript ? area.richEdit1.line(n).trimmed() : area.richEdit1.line(n));
        state.scriptRunning = false;
        return area.richEdit1.lines();
    }
};

} // namespace commandtest
