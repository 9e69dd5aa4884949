// quadrix step: one line in step mode, as F1 evaluates it.

#include "scriptsession.h"

#include "quadrix/lineevaluator.h"

#include <cstdio>

namespace quadrixtool {

// Loads the script, evaluates the one requested line in its session and lets finish() write the
// outputs and choose the exit code; a failed load ends with 1.
int stepCommand(Arguments args) {
    const std::optional<ScriptOptions> options = parseScriptOptions(args, true);
    // The parser has already printed the reason, so only the usage line follows.
    if (!options) {
        std::fputs("Aufruf: quadrix step [--png DATEI] [--state DATEI] SKRIPT ZEILE\n", stderr);
        return 2;
    }
    ensureGuiApplication();
    ScriptSession script(*options);
    if (!script.load()) return 1;
    quadrix::Session& session = script.session();
    // Relies on the parser having set the line in step mode; dereferencing an empty optional is
    // undefined.
    const int line = *options->line;
    session.text().setCaret(line, 0);
    quadrix::EvaluateLine(session, line, session.text().line(line));
    return script.finish();
}

} // namespace quadrixtool
