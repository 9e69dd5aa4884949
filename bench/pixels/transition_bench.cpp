// Time of one transition pass at 1280 / 1920 pixels width (and the 1200 x 900
// picture box), against a memcpy of the same buffer: a pass must stay far
// below one display frame and within a small multiple of the copy.
#include "runner/pixels/transition.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace pixels;

namespace {

const int kSizes[][2] = {{1200, 900}, {1280, 1024}, {1920, 1080}};

Picture noise(int w, int h, unsigned seed) {
    Picture p = Picture::black(w, h);
    for (auto& b : p.bytes)
        b = std::uint8_t(seed = seed * 1103515245u + 12345u);
    return p;
}

// Times single passes of one transition. The plan and both pictures are made before the loop, so
// only renderPass and the step to the next pass number are measured.
void runPasses(benchmark::State& state, int kind) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const Picture from = noise(w, h, 1), to = noise(w, h, 2);
    TransitionSetup setup;
    setup.kind = kind;
    setup.speed = 5;
    // Derived from the same 5 as speed above; change both together.
    setup.steps = stepsForSpeed(5);
    setup.screenWidth = w;
    const TransitionPlan plan = planTransition(setup, w, h);
    Picture frame = Picture::black(w, h);
    int pass = 0;
    for (auto _ : state) {
        renderPass(plan, from, to, pass, frame);
        benchmark::DoNotOptimize(frame.bytes.data());
        benchmark::ClobberMemory();
        // Walks through the passes and starts over, so the mean covers the whole transition and
        // not just one stage: with 4 passes the order is 0, 1, 2, 3, 0. The divisor plan.passes
        // must not be 0.
        pass = (pass + 1) % plan.passes;
    }
    // Reported beside the time per pass; the product of the two estimates the rendering time of a
    // whole transition.
    state.counters["passes"] = plan.passes;
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.bytes.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const Picture from = noise(w, h, 1);
    Picture frame = Picture::black(w, h);
    for (auto _ : state) {
        std::memcpy(frame.bytes.data(), from.bytes.data(), from.bytes.size());
        benchmark::DoNotOptimize(frame.bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.bytes.size()));
}
void BM_SlideFromLeft(benchmark::State& state) {
    runPasses(state, SlideFromLeft);
}
void BM_SlideFromTop(benchmark::State& state) {
    runPasses(state, SlideFromTop);
}
void BM_FadeThroughBlack(benchmark::State& state) {
    runPasses(state, FadeThroughBlack);
}
void BM_CrossFade(benchmark::State& state) {
    runPasses(state, CrossFade);
}

// The order width, height must match range(0) and range(1) in the benchmarks. Both numbers also
// appear in the reported name, as in BM_CrossFade/1920/1080.
void sizes(benchmark::internal::Benchmark* b) {
    for (const auto& s : kSizes)
        b->Args({s[0], s[1]});
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

// Takes the same sizes as the transitions, so each of their results has a copy of equal size to be
// held against.
BENCHMARK(BM_Memcpy)->Apply(sizes);
BENCHMARK(BM_SlideFromLeft)->Apply(sizes);
BENCHMARK(BM_SlideFromTop)->Apply(sizes);
BENCHMARK(BM_FadeThroughBlack)->Apply(sizes);
BENCHMARK(BM_CrossFade)->Apply(sizes);
BENCHMARK_MAIN();
