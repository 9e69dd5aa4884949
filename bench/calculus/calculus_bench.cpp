// Microseconds per command line of FUN, FNA, INT and NUL, headless, as a
// running script evaluates them, on a 561-pixel picture. The reference is the
// evaluator alone on the plot's 3 x 561 samples of the same formula.

#include "expression/evaluate.h"
#include "support/headlessapp.h"
#include "support/quadrixsession.h"

#include <benchmark/benchmark.h>

namespace {

// A 837-pixel screen gives the 561-pixel picture.
struct Bench : headless::QuadrixSession {
    Bench() : headless::QuadrixSession(headless::QuadrixSessionOptions{.screenHeight = 837}) { surface(); }
    // One command line as a running script evaluates it; its result lines are dropped.
    void command(const QString& line) { evaluateOnly(line, true); }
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
    headless::guiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
