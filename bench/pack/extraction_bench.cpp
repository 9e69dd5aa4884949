// Extracting a 512 MiB show against a plain copy of the same bytes, in the
// same run: the extraction should reach at least 0.8 of the copy's throughput.
// A show that starts at once: the time to its first page against the `cp`
// program copying show.dav, both with and without `sync`. The shows are
// generated in temporary folders when the benchmark starts.

#include "pack/extraction.h"
#include "pack/resourcefile.h"
#include "pack/streamingextraction.h"
#include "system/scripteddialogs.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct StoredFile {
    std::string name;
    std::int64_t bytes;
};

// A packed show of random (incompressible) files in the stored order given,
// with the places a round copies or extracts it to.
struct BenchShow {
    fs::path root, dav, copyTarget, extractionFolder;

    BenchShow(const char* prefix, const std::vector<StoredFile>& files, std::uint64_t seed) {
        std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        root = mkdtemp(pattern.data());
        const fs::path source = root / "source";
        fs::create_directories(source);
        std::mt19937_64 random(seed);
        std::vector<pack::PackEntry> entries;
        for (const StoredFile& f : files) {
            std::vector<std::uint64_t> block(static_cast<std::size_t>(f.bytes / 8));
            for (auto& v : block)
                v = random();
            std::ofstream(source / f.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(f.bytes));
            entries.push_back({f.name, "", source / f.name, f.bytes});
        }
        dav = root / "show.dav";
        std::string error;
        if (!pack::writeResourceFile(dav, entries, error)) std::abort();
        fs::remove_all(source);
        copyTarget = root / "copy.dav";
        extractionFolder = root / "SHOW";
    }
    ~BenchShow() { fs::remove_all(root); }
    QString davName() const { return QString::fromStdString(dav.string()); }
    QString folderName() const { return QString::fromStdString(extractionFolder.string()); }
    // What a round leaves is removed and written back, so the next round
    // starts on a quiet disk, as the other side's rounds do.
    void cleanUp() const {
        fs::remove(copyTarget);
        fs::remove_all(extractionFolder);
        ::sync();
    }
};

// 64 files of 8 MiB, pictures and videos.
BenchShow& evenShow() {
    static BenchShow s(
        "lumashow-packbench",
        [] {
            std::vector<StoredFile> files;
            for (int i = 0; i < 64; ++i)
                files.push_back({"seite" + std::to_string(i) + (i % 8 == 0 ? ".mp4" : ".jpg"), 8LL << 20});
            return files;
        }(),
        42);
    return s;
}

// A 512 MiB show of the kind that made teachers wait: a title picture, four
// films of 120 MiB stored right after it, then 31 pictures of 1 MiB. Copied in
// stored order, the films would come before every later picture.
BenchShow& mediaShow() {
    static BenchShow s(
        "lumashow-firstpage",
        [] {
            std::vector<StoredFile> files{{"bild0.jpg", 1LL << 20}};
            for (int i = 0; i < 4; ++i)
                files.push_back({"film" + std::to_string(i) + ".mp4", 120LL << 20});
            for (int i = 1; i < 32; ++i)
                files.push_back({"bild" + std::to_string(i) + ".jpg", 1LL << 20});
            return files;
        }(),
        7);
    return s;
}

// Rounds of a benchmark reported with their min, median and max.
void inRounds(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(7)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void BM_PlainCopy(benchmark::State& state) {
    BenchShow& s = evenShow();
    for (auto _ : state) {
        fs::copy_file(s.dav, s.copyTarget, fs::copy_options::overwrite_existing);
        state.PauseTiming();
        fs::remove(s.copyTarget);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(s.dav)));
}

void BM_ExtractShow(benchmark::State& state) {
    BenchShow& s = evenShow();
    platform::ScriptedDialogs dialogs;
    pack::Extraction extraction(dialogs);
    for (auto _ : state) {
        if (!extraction.extractResourceFile(s.davName(), s.folderName()))
            state.SkipWithError("extraction failed");
        state.PauseTiming();
        fs::remove_all(s.extractionFolder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(s.dav)));
}

// The reference: the `cp` program copying show.dav (whole process); argument 1 adds `sync`.
void BM_CpProgram(benchmark::State& state) {
    BenchShow& s = mediaShow();
    // Built piece by piece: g++ 12 at -O3 warns falsely on "literal" + std::string.
    std::string command = "cp '";
    command += s.dav.string();
    command += "' '";
    command += s.copyTarget.string();
    command += "'";
    if (state.range(0)) command += " && sync";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
        state.PauseTiming();
        s.cleanUp();
        state.ResumeTiming();
    }
}

// From "Start SHOW" (the extraction starts: its worker, the folder, the
// check, the plan) to the moment the first page's files are out and the show
// can start; the rest is extracted (untimed) before the next round. Argument 1
// syncs too, the whole system as `sync` does, the worker still writing.
void BM_TimeToFirstPage(benchmark::State& state) {
    BenchShow& s = mediaShow();
    for (auto _ : state) {
        pack::StreamingExtraction extraction;
        extraction.start(s.davName(), s.folderName());
        if (extraction.waitForFirstPage().isEmpty()) state.SkipWithError("no first page");
        if (state.range(0)) ::sync();
        state.PauseTiming();
        if (!extraction.finish()) state.SkipWithError("extraction failed");
        s.cleanUp();
        state.ResumeTiming();
    }
}

} // namespace

// Alternating, so that both sides see the same state of the page cache and
// the disk. A few iterations a round: each extracts the whole show untimed.
BENCHMARK(BM_CpProgram)->Arg(0)->Iterations(3)->Apply(inRounds);
BENCHMARK(BM_TimeToFirstPage)->Arg(0)->Iterations(3)->Apply(inRounds);
BENCHMARK(BM_CpProgram)->Arg(1)->Iterations(3)->Apply(inRounds);
BENCHMARK(BM_TimeToFirstPage)->Arg(1)->Iterations(3)->Apply(inRounds);

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ExtractShow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ExtractShow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
