// A 2000-line script of assignments, jumps and arithmetic commands, run
// headless through the script runner with the real dispatcher. Reported:
// script lines per second (items), and the lines of the text after the run
// included (text_lines). The same script without its command lines is
// the reference in the same run.

#include "support/headlessapp.h"
#include "support/quadrixsession.h"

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
    headless::guiApplication();
    const QStringList lines = script(withCommands);
    headless::QuadrixSession rig;
    rig.surface();
    long long visited = 0;
    for (auto _ : state) {
        rig.runScript(lines);
        visited += rig.area.richEdit1.lineCount();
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
