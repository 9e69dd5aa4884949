// Microseconds per command line of FUN, FNA, INT and NUL, headless, as a
// running script evaluates them, on a 561-pixel picture. The reference is the
// evaluator alone on the plot's 3 x 561 samples of the same formula.

#include "quadrix/commanddispatcher.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/lineevaluator.h"
#include "quadrix/scriptedscriptdialogs.h"
#include "quadrix/session.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include "expression/evaluate.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

struct Bench {
    quadrix::QuadrixState state;
    expression::VariableTable variables;
    // A 837-pixel screen gives the 561-pixel picture.
    quadrix::WorkArea area = quadrix::WorkArea::create(platform::ScreenInfo::of(1024, 837));
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    quadrix::ScriptedScriptDialogs boxes{dialogs, &keys};
    quadrix::CommandDispatcher dispatcher;
    quadrix::Session session{state, variables, area, dialogs, keys, boxes, &dispatcher};

    Bench() { quadrix::DrawingSurface::of(area); }
    // One command line as a running script evaluates it; its result lines are dropped.
    void command(const QString& line) {
        area.richEdit1.setLines({line});
        state.scriptRunning = true;
        quadrix::EvaluateLine(session, 0, line);
        state.scriptRunning = false;
    }
};

void runCommand(benchmark::State& s, const char* line) {
    Bench bench;
    if (bench.area.image1.width() != 561) s.SkipWithError("the picture is not 561 pixels wide");
    const QString text = QString::fromLatin1(line);
    for (auto _ : s)
        bench.command(text);
    s.SetLabel(line);
}

void Fun(benchmark::State& s) {
    runCommand(s, "FUN(sin(x)*exp(-x/10))");
}
BENCHMARK(Fun)->Unit(benchmark::kMicrosecond);

void Fna(benchmark::State& s) {
    runCommand(s, "FNA(sin(x)*exp(-x/10))");
}
BENCHMARK(Fna)->Unit(benchmark::kMicrosecond);

void Int(benchmark::State& s) {
    runCommand(s, "INT(x^2,0,3)");
}
BENCHMARK(Int)->Unit(benchmark::kMicrosecond);

void Nul(benchmark::State& s) {
    runCommand(s, "NUL(x^2-2,0,0,2)");
}
BENCHMARK(Nul)->Unit(benchmark::kMicrosecond);

void EvaluationsOfOnePlot(benchmark::State& s) {
    expression::VariableTable variables;
    const double h = 20.0 / 561;
    for (auto _ : s) {
        for (int i = 0; i < 3 * 561; ++i) {
            variables.set('x', -10 + i * h / 3);
            benchmark::DoNotOptimize(expression::Evaluate("SIN(X)*EXP(-X/10)", variables));
        }
    }
    s.SetLabel("reference: 1683 evaluations of the formula alone");
}
BENCHMARK(EvaluationsOfOnePlot)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the exit handlers would take it down after Qt's font cache.
    auto* application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
