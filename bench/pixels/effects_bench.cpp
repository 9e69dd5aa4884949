// The page script's picture passes on a 1920 x 1080 picture — an "img" pass,
// a zoom frame, a whole mosaic of 500 blocks — against a memcpy of the same
// picture: each should stay within about three copies.
#include "runner/pixels/blob.h"
#include "runner/pixels/drawing.h"
#include "runner/pixels/effects.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

using namespace pixels;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A fixed seed gives the same bytes in each run. The assignment inside the cast keeps the full
// unsigned state for the next step, while only its low byte is stored: seed 1 gives 166, then 231.
Picture noise(unsigned seed) {
    Picture p = Picture::black(kWidth, kHeight);
    for (auto& b : p.bytes)
        b = std::uint8_t(seed = seed * 1103515245u + 12345u);
    return p;
}

// Counts one picture per iteration, so the rates compare directly with BM_Memcpy: a pass that
// takes three copies' time shows a third of its rate.
void done(benchmark::State& state, const Picture& p) {
    state.SetBytesProcessed(state.iterations() * std::int64_t(p.bytes.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const Picture from = noise(1);
    Picture to = Picture::black(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(to.bytes.data(), from.bytes.data(), from.bytes.size());
        benchmark::DoNotOptimize(to.bytes.data());
        benchmark::ClobberMemory();
    }
    done(state, from);
}

void BM_ImgPass(benchmark::State& state) {
    // Filled once and not reset in the loop, so what one pass leaves in the picture is the input
    // of the next.
    Picture p = noise(2);
    const ImageEffect effect{int(state.range(0)), 5, 50};
    for (auto _ : state) {
        imageEffectPass(p, effect);
        benchmark::DoNotOptimize(p.bytes.data());
        benchmark::ClobberMemory();
    }
    done(state, p);
}

void BM_ZoomFrame(benchmark::State& state) {
    const Picture p = noise(3);
    Picture frame;
    // Benchmark arguments are integers, so the factor comes in percent: 150 becomes 1.5 and 50
    // becomes 0.5.
    const double factor = double(state.range(0)) / 100.0;
    for (auto _ : state) {
        stretchedMiddle(p, factor, {255, 255, 255}, frame);
        benchmark::DoNotOptimize(frame.bytes.data());
        benchmark::ClobberMemory();
    }
    done(state, p);
}

void BM_BlobWhole(benchmark::State& state) {
    Picture p = noise(4);
    std::mt19937 random(5);
    const BlobSize size = blobSize(kWidth);
    for (auto _ : state) {
        // All 500 steps make up one iteration, yet done() counts the picture's bytes once, so the
        // rate is that of a whole mosaic.
        for (int i = 0; i < 500; ++i)
            blobStep(p, size, random);
        benchmark::DoNotOptimize(p.bytes.data());
        benchmark::ClobberMemory();
    }
    done(state, p);
}

} // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_ImgPass)->Arg(1)->Arg(3)->Arg(5)->Arg(11)->Arg(12);
BENCHMARK(BM_ZoomFrame)->Arg(150)->Arg(200)->Arg(50);
BENCHMARK(BM_BlobWhole);
BENCHMARK_MAIN();
