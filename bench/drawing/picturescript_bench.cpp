// Milliseconds per run of a picture script, headless, including the PNG file;
// the reference is writing the same finished picture as PNG alone.

#include "support/headlessapp.h"
#include "support/quadrixsession.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

namespace {

// The 100 points form a 10 by 10 grid with spacing 2: i = 0 gives A(-9,-9), i = 26 starts the
// letters again with A(3,-5), and i = 99 gives V(9,9).
QStringList pictureScript() {
    QStringList lines{QStringLiteral("KOR(10,2)")};
    for (int i = 0; i < 100; ++i) {
        const QChar letter(u'A' + i % 26);
        lines << QStringLiteral("%1(%2,%3)").arg(letter).arg(-9 + (i % 10) * 2).arg(-9 + (i / 10) * 2);
    }
    // arg() replaces both %1 at once, so n = 3 gives TXZ(3,Zeile 3 mit etwas Text).
    for (int n = 1; n <= 25; ++n)
        lines << QStringLiteral("TXZ(%1,Zeile %1 mit etwas Text)").arg(n);
    lines << QStringLiteral("FIL(0.3,0.3,1,5)") << QStringLiteral("end.");
    return lines;
}

struct Bench : headless::QuadrixSession {
    // Must stay declared before png, whose initializer asks it for the path; its destructor
    // removes the folder with the picture.
    QTemporaryDir folder;
    QString png = folder.filePath(QStringLiteral("picture.png"));

    Bench() { surface(); }
    void run(const QStringList& script) { runScript(script); }
};

void PictureScriptWithPng(benchmark::State& s) {
    Bench bench;
    const QStringList script = pictureScript();
    for (auto _ : s) {
        bench.run(script);
        benchmark::DoNotOptimize(bench.area.image1.save(bench.png, "PNG"));
    }
    s.SetLabel("KOR(10,2), 100 points, 25 TXZ, FIL, PNG");
}
BENCHMARK(PictureScriptWithPng)->Unit(benchmark::kMillisecond);

void PngOnly(benchmark::State& s) {
    Bench bench;
    // Run once before the timed loop, so subtracting this result from PictureScriptWithPng leaves
    // roughly the cost of the script.
    bench.run(pictureScript());
    for (auto _ : s)
        benchmark::DoNotOptimize(bench.area.image1.save(bench.png, "PNG"));
    s.SetLabel("reference: the finished picture written as PNG");
}
BENCHMARK(PngOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    headless::guiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
