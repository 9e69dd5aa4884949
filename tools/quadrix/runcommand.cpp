// quadrix run: a whole script from its first line, as the script runner runs it.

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
    quadrix::ScriptRunner(script.session()).RunScript();
    return script.finish();
}

} // namespace quadrixtool
