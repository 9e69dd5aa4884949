/*
 * Turns a bad argument into a flag during a script and a message otherwise, and empties variables
 * and points.
 */
#include "quadrix/session.h"

namespace quadrix {

void ErrorReport(Session& session) {
    if (session.state.scriptRunning)
        session.state.scriptErrorFlag = true;
    else
        session.dialogs.message(QStringLiteral(" Auswertungsfehler ! "));
}

void ClearValues(Session& session) {
    session.variables.clear();
    session.state.points.clear();
}

} // namespace quadrix
