// A 2000-line script of assignments, jumps and arithmetic commands, run
// headless through the script runner with the real dispatcher. Reported:
// script lines per second (items), and the lines of the text after the run
// included (text_lines). The same script without its command lines is
// the reference in the same run.

#include "quadrix/commanddispatcher.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/scriptedscriptdialogs.h"
#include "quadrix/scriptrunner.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Ten lines per block: assignments, a conditional and an unconditional jump,
// and MOD, GGT and KGV, whose result lines the runner evaluates next.
QStringList script(bool withCommands) {
    QStringList lines;
    while (lines.size() < 2000) {
        lines << ".a = a + 1"
              << ".b = a*2 + 3";
        lines << (withCommands ? "MOD(a,7)" : ".z = a - 7*int(a/7)");
        lines << ".m = z"
              << "ifeq(m,3,2)"
              << ".c = c + m";
        lines << (withCommands ? "GGT(a,b)" : ".z = 1");
        lines << ".g = z + sqrt(a)"
              << "goto(2)";
        lines << (withCommands ? "KGV(a,6)" : ".d = d + 1");
    }
    return lines;
}

void runScript(benchmark::State& state, bool withCommands) {
    static int argc = 1;
    static char name[] = "quadrix_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    const QStringList lines = script(withCommands);
    quadrix::QuadrixState st;
    expression::VariableTable variables;
    quadrix::WorkArea area = quadrix::WorkArea::create(platform::ScreenInfo::of(1024, 768));
    quadrix::DrawingSurface::of(area);
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    quadrix::ScriptedScriptDialogs boxes(dialogs);
    quadrix::CommandDispatcher dispatcher;
    quadrix::Session session{st, variables, area, dialogs, keys, boxes, &dispatcher};
    long long visited = 0;
    for (auto _ : state) {
        area.richEdit1.setLines(lines);
        quadrix::ScriptRunner(session).RunScript();
        visited += area.richEdit1.lineCount();
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
    state.counters["text_lines"] = benchmark::Counter(double(visited), benchmark::Counter::kIsRate);
}

void BM_Script2000WithCommands(benchmark::State& state) {
    runScript(state, true);
}
void BM_Script2000AssignmentsOnly(benchmark::State& state) {
    runScript(state, false);
}

} // namespace

BENCHMARK(BM_Script2000WithCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script2000AssignmentsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
