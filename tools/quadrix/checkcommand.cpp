// quadrix check [--screen BxH] SCRIPT: runs the script once, headless, every
// dialog left with Esc, and lists each line whose evaluation failed or that
// set the error flag as "LINE<TAB>TEXT<TAB>REASON" (1-based). Exit 1 when
// any line is listed, 2 on a wrong call or an unreadable file.

#include "scriptcheck.h"
#include "scriptsession.h"

#include "system/textfile.h"

#include <QTextStream>

#include <cstdio>

namespace quadrixtool {

int checkCommand(Arguments args) {
    // --screen only: the answers are Esc by design, and nothing is written.
    bool onlyScreen = true;
    for (std::string_view a : args)
        onlyScreen = onlyScreen && a != "--png" && a != "--state" && a != "--answers";
    const std::optional<ScriptOptions> options =
        onlyScreen ? parseScriptOptions(args, false) : std::optional<ScriptOptions>();
    if (!options) {
        std::fputs("Aufruf: quadrix check [--screen BxH] SKRIPT\n", stderr);
        return 2;
    }
    bool ok = false;
    const QString text = platform::readTextFileAnyEncoding(options->script, &ok);
    if (!ok) {
        std::fprintf(stderr, "Datei nicht lesbar: %s\n", options->script.toUtf8().constData());
        return 2;
    }
    ensureGuiApplication();
    QTextStream err(stderr);
    scriptcheck::CheckOptions checkOptions;
    checkOptions.screenWidth = options->screenWidth;
    checkOptions.screenHeight = options->screenHeight;
    checkOptions.messages = &err;
    const scriptcheck::ScriptCheck check = scriptcheck::checkScript(platform::splitLines(text), checkOptions);
    if (check.stoppedAtLimit) err << "Hinweis: Der Lauf wurde nach der Zeit- oder Zeilengrenze beendet.\n";
    err.flush();
    QTextStream out(stdout);
    for (const scriptcheck::FailedLine& f : check.failures)
        out << f.line << '\t' << f.text << '\t' << f.reason << '\n';
    out.flush();
    return check.failures.empty() ? 0 : 1;
}

} // namespace quadrixtool
