// Evaluate reparses on every call; muParser is measured parsing and
// evaluating every call, and evaluating its bytecode parsed once.

#include "expression/evaluate.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <string>

namespace {

struct Formula {
    const char* ours;
    const char* muparser; // the same text in muParser's notation
};

// muParser gets the texts as they stand (its sin and cos take radians, which
// only spares it work); it has no round, rint is its nearest-integer function.
constexpr std::array<Formula, 8> kFormulas = {{
    {"x^2-2", "x^2-2"},
    {"sqrt(a^2-x^2)", "sqrt(a^2-x^2)"},
    {"sin(x)*exp(-x/10)", "sin(x)*exp(-x/10)"},
    {"1/x", "1/x"},
    {"(x+1)*(x-1)/(x*x+1)", "(x+1)*(x-1)/(x*x+1)"},
    {"2^3^2+x", "2^3^2+x"},
    {"abs(x)-round(x)", "abs(x)-rint(x)"},
    {"3*x^3-2*x^2+x-7+sin(2*x)*cos(x/2)-sqrt(abs(x))", "3*x^3-2*x^2+x-7+sin(2*x)*cos(x/2)-sqrt(abs(x))"},
}};

// x runs over (-4.9, 4.9) so that sqrt(a^2-x^2) with a = 5 stays defined.
constexpr int kSteps = 1000; // never exactly 0, so 1/x always divides
double xAt(int i) {
    return -4.9 + 9.8 * (i % kSteps + 0.5) / kSteps;
}

void defineMuParser(mu::Parser& p, double& a, double& x) {
    p.DefineVar("a", &a);
    p.DefineVar("x", &x);
}

void Ours(benchmark::State& state) {
    const Formula& f = kFormulas[static_cast<std::size_t>(state.range(0))];
    expression::VariableTable table;
    table.set('a', 5.0);
    int i = 0;
    for (auto _ : state) {
        table.set('x', xAt(i++));
        benchmark::DoNotOptimize(expression::Evaluate(f.ours, table));
    }
    state.SetLabel(f.ours);
    state.SetItemsProcessed(state.iterations());
}

void MuParserParseAndEval(benchmark::State& state) {
    const Formula& f = kFormulas[static_cast<std::size_t>(state.range(0))];
    double a = 5.0, x = 0.0;
    mu::Parser p;
    defineMuParser(p, a, x);
    const std::string text = f.muparser;
    int i = 0;
    for (auto _ : state) {
        x = xAt(i++);
        p.SetExpr(text);
        benchmark::DoNotOptimize(p.Eval());
    }
    state.SetLabel(f.ours);
    state.SetItemsProcessed(state.iterations());
}

void MuParserEvalOnly(benchmark::State& state) {
    const Formula& f = kFormulas[static_cast<std::size_t>(state.range(0))];
    double a = 5.0, x = 0.0;
    mu::Parser p;
    defineMuParser(p, a, x);
    p.SetExpr(f.muparser);
    p.Eval(); // parsed once here; later calls run the bytecode
    int i = 0;
    for (auto _ : state) {
        x = xAt(i++);
        benchmark::DoNotOptimize(p.Eval());
    }
    state.SetLabel(f.ours);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Ours)->DenseRange(0, 7);
BENCHMARK(MuParserParseAndEval)->DenseRange(0, 7);
BENCHMARK(MuParserEvalOnly)->DenseRange(0, 7);

} // namespace

BENCHMARK_MAIN();
