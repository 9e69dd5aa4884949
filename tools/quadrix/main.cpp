// quadrix: the QUADRIX engines on the command line, for tests and checks.

#include "subcommands.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// One row of the command table. `run` gets the arguments after the command name, and what it
// returns becomes the exit code of the process.
struct Subcommand {
    std::string_view name;
    int (*run)(quadrixtool::Arguments);
};

// Names are matched exactly and case counts. The help text in printUsage is written separately, so
// a new command needs a row here and an entry there.
constexpr Subcommand kSubcommands[] = {
    {"eval", &quadrixtool::evalCommand},   {"run", &quadrixtool::runCommand},
    {"step", &quadrixtool::stepCommand},   {"calc", &quadrixtool::calcCommand},
    {"check", &quadrixtool::checkCommand},
};

void printUsage(std::FILE* to) {
    std::fputs("Aufruf: quadrix BEFEHL [ARGUMENTE...]\n"
               "Befehle:\n"
               "  eval [-v a=WERT]... FORMEL   wertet FORMEL aus und gibt \"WERT STATUS\" aus\n"
               "  run [--png DATEI] [--answers DATEI] [--state DATEI] [--screen BxH] SKRIPT\n"
               "                               führt SKRIPT aus und gibt den Text danach aus\n"
               "                               (Ende 3, wenn der Lauf mit gesetztem Fehlerflag endet)\n"
               "  step [--png DATEI] [--state DATEI] SKRIPT ZEILE\n"
               "                               wertet Zeile ZEILE (ab 0) aus wie F1\n"
               "  calc EINGABE...              tippt jede EINGABE in den Taschenrechner, Enter,\n"
               "                               und gibt die Eingabezeile danach aus\n"
               "  check [--screen BxH] SKRIPT  führt SKRIPT aus (Dialoge mit Esc) und listet jede\n"
               "                               fehlerhafte Zeile: ZEILE, TEXT, GRUND (Ende 1, wenn eine)\n"
               "  --help                       zeigt diese Hilfe\n",
               to);
}

// Exit 2 marks a wrong call, the same code the commands return for their own usage errors.
int usage() {
    printUsage(stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view name = argv[1];
    // Help that was asked for goes to stdout with exit 0, while usage() sends the same text to
    // stderr as an error.
    if (name == "--help" || name == "-h") {
        printUsage(stdout);
        return 0;
    }
    // For "quadrix calc 1+2" argc is 3 and this holds just "1+2"; with argc 2 the range is empty.
    // The views point into argv, which outlives the call.
    std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const Subcommand& sub : kSubcommands)
        if (sub.name == name) return sub.run(args);
    std::fprintf(stderr, "Unbekannter Befehl: %s\n", argv[1]);
    return usage();
}
