#pragma once
// The runner benchmarks report their rounds with min, median and max.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

inline void withStatistics(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
