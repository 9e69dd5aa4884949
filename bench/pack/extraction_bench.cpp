// Extracting a 512 MiB show against a plain copy of the same bytes, in the
// same run: the extraction should reach at least 0.8 of the copy's throughput.
// The show is generated in a temporary folder when the benchmark starts.

#include "pack/extraction.h"
#include "pack/resourcefile.h"
#include "pack/streamingextraction.h"
#include "system/scripteddialogs.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t showBytes = 512LL << 20;
constexpr int fileCount = 64; // 8 MiB pictures and videos

struct BenchShow {
    fs::path root;
    fs::path dav;
    fs::path copyTarget;
    fs::path extractionFolder;

    BenchShow() {
        std::string pattern = (fs::temp_directory_path() / "lumashow-packbench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        const fs::path source = root / "source";
        fs::create_directories(source);
        std::mt19937_64 random(42);
        std::vector<std::uint64_t> block(showBytes / fileCount / 8);
        std::vector<pack::PackEntry> entries;
        for (int i = 0; i < fileCount; ++i) {
            for (auto& v : block)
                v = random();
            const std::string name = "seite" + std::to_string(i) + (i % 8 == 0 ? ".mp4" : ".jpg");
            std::ofstream(source / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(block.data()),
                       static_cast<std::streamsize>(block.size() * 8));
            entries.push_back({name, "", source / name, static_cast<std::int64_t>(block.size() * 8)});
        }
        dav = root / "show.dav";
        std::string error;
        if (!pack::writeResourceFile(dav, entries, error)) std::abort();
        fs::remove_all(source);
        copyTarget = root / "copy.dav";
        extractionFolder = root / "SHOW";
    }
    ~BenchShow() { fs::remove_all(root); }
};

BenchShow& show() {
    static BenchShow s;
    return s;
}

void BM_PlainCopy(benchmark::State& state) {
    BenchShow& s = show();
    for (auto _ : state) {
        fs::copy_file(s.dav, s.copyTarget, fs::copy_options::overwrite_existing);
        state.PauseTiming();
        fs::remove(s.copyTarget);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(s.dav)));
}

void BM_ExtractShow(benchmark::State& state) {
    BenchShow& s = show();
    platform::ScriptedDialogs dialogs;
    pack::Extraction extraction(dialogs);
    const QString dav = QString::fromStdString(s.dav.string());
    const QString folder = QString::fromStdString(s.extractionFolder.string());
    for (auto _ : state) {
        if (!extraction.extractResourceFile(dav, folder)) state.SkipWithError("extraction failed");
        state.PauseTiming();
        fs::remove_all(s.extractionFolder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(s.dav)));
}

// A 512 MiB show of the kind that made teachers wait: 32 pictures of 1 MiB
// with text pages between them, and four large media files (120 MiB each).
struct MediaShow {
    fs::path root, dav, copyTarget, extractionFolder;
    MediaShow() {
        std::string pattern = (fs::temp_directory_path() / "lumashow-firstpage-XXXXXX").string();
        root = mkdtemp(pattern.data());
        const fs::path source = root / "source";
        fs::create_directories(source);
        std::mt19937_64 random(7);
        std::vector<pack::PackEntry> entries;
        auto add = [&](const std::string& name, std::int64_t bytes) {
            std::vector<std::uint64_t> block(static_cast<std::size_t>(bytes / 8));
            for (auto& v : block)
                v = random();
            std::ofstream(source / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(bytes));
            entries.push_back({name, "", source / name, bytes});
        };
        // Media stored first: the worst order for a show that copies in stored order.
        for (int i = 0; i < 4; ++i)
            add("film" + std::to_string(i) + ".mp4", 120LL << 20);
        for (int i = 0; i < 32; ++i)
            add("bild" + std::to_string(i) + ".jpg", 1LL << 20);
        dav = root / "show.dav";
        std::string error;
        if (!pack::writeResourceFile(dav, entries, error)) std::abort();
        fs::remove_all(source);
        copyTarget = root / "copy.dav";
        extractionFolder = root / "SHOW";
    }
    ~MediaShow() { fs::remove_all(root); }
};

MediaShow& mediaShow() {
    static MediaShow s;
    return s;
}

// The reference: the `cp` program copying show.dav (whole process); argument 1 adds `sync`.
void BM_CpProgram(benchmark::State& state) {
    MediaShow& s = mediaShow();
    const std::string command =
        "cp '" + s.dav.string() + "' '" + s.copyTarget.string() + "'" + (state.range(0) ? " && sync" : "");
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
        state.PauseTiming();
        fs::remove(s.copyTarget);
        ::sync();
        state.ResumeTiming();
    }
}

// From the start of the show to the moment its first page can be shown; the
// rest is extracted (untimed) before the next round. Argument 1 syncs too.
void BM_TimeToFirstPage(benchmark::State& state) {
    MediaShow& s = mediaShow();
    const QString dav = QString::fromStdString(s.dav.string());
    const QString folder = QString::fromStdString(s.extractionFolder.string());
    for (auto _ : state) {
        pack::StreamingExtraction extraction;
        extraction.start(dav, folder);
        if (extraction.waitForFirstPage().isEmpty()) state.SkipWithError("no first page");
        if (state.range(0)) ::sync();
        state.PauseTiming();
        if (!extraction.finish()) state.SkipWithError("extraction failed");
        fs::remove_all(s.extractionFolder);
        ::sync();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CpProgram)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
BENCHMARK(BM_TimeToFirstPage)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// Alternating runs, so that both see the same state of the page cache.
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ExtractShow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ExtractShow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
