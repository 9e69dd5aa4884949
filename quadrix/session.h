#pragma once
// Everything a line, a script or a command works on, passed as one value: the
// shared state, the variables, the work area, the ports to the user and the
// dispatcher. The program builds one; tests build their own.

#include "expression/variabletable.h"
#include "quadrix/dispatcher.h"
#include "quadrix/scriptdialogs.h"
#include "quadrix/state.h"
#include "quadrix/workarea.h"
#include "system/dialogs.h"
#include "system/keystate.h"

namespace quadrix {

struct Session {
    QuadrixState& state;
    expression::VariableTable& variables;
    WorkArea& workArea;
    platform::Dialogs& dialogs;
    platform::KeyState& keys;
    ScriptDialogs& scriptDialogs;
    Dispatcher* dispatcher = nullptr; // no dispatcher: command lines do nothing

    ScriptText& text() const { return workArea.richEdit1; }
    bool stepMode() const { return !state.scriptRunning; }
};

// The one report for bad arguments: during a script it sets scriptErrorFlag,
// otherwise it shows " Auswertungsfehler ! ".
void ErrorReport(Session& session);

// All 26 variables and both point tables to 0.
void ClearValues(Session& session);

} // namespace quadrix
