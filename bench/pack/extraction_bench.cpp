// Extracting a 512 MiB show against a plain copy of the same bytes, in the
// same run: the extraction should reach at least 0.8 of the copy's throughput.
// The show is generated in a temporary folder when the benchmark starts.

#include "pack/extraction.h"
#include "pack/resourcefile.h"
#include "system/scripteddialogs.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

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

} // namespace

// Alternating runs, so that both see the same state of the page cache.
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ExtractShow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ExtractShow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
