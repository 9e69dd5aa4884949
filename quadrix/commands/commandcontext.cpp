/*
 * Gives the command handlers variable substitution, result output and argument checks whose false
 * must end the command.
 */
#include "quadrix/commands/commandcontext.h"

#include "numbers/numbertext.h"
#include "quadrix/resultline.h"

namespace quadrix {

QString CommandContext::substituted(const QString& text) const {
    return SubstituteVariables(text, session.variables);
}

bool CommandContext::countChecked(bool countRight) {
    // ADD with 3 values stops when typed but goes on in a script.
    if (countRight || !stepMode()) return true;
    errorReport();
    return false;
}

bool CommandContext::checked(bool right) {
    if (!right) errorReport();
    return right;
}

void CommandContext::writeResults(const QStringList& lines) {
    insertResultLines(session, call.line, lines);
}

} // namespace quadrix
