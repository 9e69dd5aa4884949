#pragma once
// A QUADRIX session without a window: state and variables of its own (or the
// program's), a work area for a screen of the given size, boxes answered from
// the scripted dialogs' list, scripted keys and the real command dispatcher.
// Tests that need another dispatcher point session.dispatcher at it.

#include "expression/variabletable.h"
#include "quadrix/commanddispatcher.h"
#include "quadrix/scriptedscriptdialogs.h"
#include "quadrix/session.h"
#include "quadrix/state.h"
#include "quadrix/workarea.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QString>
#include <QStringList>

namespace quadrix {
class DrawingSurface;
}

namespace headless {

struct QuadrixSessionOptions {
    int screenWidth = 1024;
    int screenHeight = 768;
    // quadrix::state() and expression::variables() instead of fresh ones, as
    // the program's own windows use them.
    bool programState = false;
};

class QuadrixSession {
    // Declared first: the references below may point at them.
    quadrix::QuadrixState m_ownState;
    expression::VariableTable m_ownVariables;

public:
    QuadrixSession() : QuadrixSession(QuadrixSessionOptions{}) {}
    explicit QuadrixSession(const QuadrixSessionOptions& options);
    QuadrixSession(const QuadrixSession&) = delete;
    QuadrixSession& operator=(const QuadrixSession&) = delete;

    quadrix::QuadrixState& state;
    expression::VariableTable& variables;
    quadrix::WorkArea area;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    quadrix::ScriptedScriptDialogs boxes{dialogs, &keys};
    quadrix::CommandDispatcher dispatcher;
    quadrix::Session session{state, variables, area, dialogs, keys, boxes, &dispatcher};

    // The picture's drawing surface, made on first use. It needs guiApplication().
    quadrix::DrawingSurface& surface();

    // Runs the lines as a script from the first line.
    void runScript(const QStringList& lines);
    // Evaluates line n of the text in step mode, as F1 does, or as a running
    // script does (trimmed; errors then only set scriptErrorFlag).
    void evaluateLine(int n, bool inScript);
    // Makes `line` the whole text and evaluates it.
    void evaluateOnly(const QString& line, bool inScript);
};

} // namespace headless
