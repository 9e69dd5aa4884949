// quadrix run: a whole script from its first line, as the script runner runs it.
// Exit 3 when the run ended with the error flag set.

#include "scriptsession.h"

#include "quadrix/scriptrunner.h"

#include <cstdio>

namespace quadrixtool {

int runCommand(Arguments args) {
    const std::optional<ScriptOptions> options = parseScriptOptions(args, false);
    if (!options) {
        std::fputs(
            "Aufruf: quadrix run [--png DATEI] [--answers DATEI] [--state DATEI] [--screen BxH] SKRIPT\n",
            stderr);
        return 2;
    }
    ensureGuiApplication();
    ScriptSession script(*options);
    if (!script.load()) return 1;
    script.session().text().setCaret(0, 0);
    const bool endedWithError = quadrix::ScriptRunner(script.session()).RunScript();
    const int code = script.finish();
    return code != 0 ? code : (endedWithError ? 3 : 0);
}

} // namespace quadrixtool
