// A page change to a 4000 x 3000 JPEG fitted to a 1920 x 1080 screen (from
// showPage to the fitted picture on the stage), and as the reference a plain
// full-size decode of the same file to memory with the libjpeg API. The page
// change should take no longer than that decode alone.

#include "runner/loadshow.h"
#include "runner/navigation.h"
#include "runner/pagedisplay.h"
#include "support/headlessapp.h"
#include "system/jpegdecoder.h"
#include "system/scripteddialogs.h"

#include <QFile>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// Two pictures of 4000 x 3000. The photo has smooth areas and soft edges, as
// most photographs do (gradients and overlapping soft discs). The texture has
// fine noise in every pixel: a worst case, where the entropy decoding that no
// DCT scaling saves dominates.
QByteArray makePicture(int w, int h, bool texture) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(40, 70, 160));
    sky.setColorAt(1, QColor(210, 190, 150));
    p.fillRect(img.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    quint32 seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(range));
    };
    for (int i = 0; i < 400; ++i) {
        const QPointF centre(next(w), next(h));
        const double radius = 40 + next(500);
        QRadialGradient disc(centre, radius);
        disc.setColorAt(0, QColor(next(256), next(256), next(256), 200));
        disc.setColorAt(1, QColor(next(256), next(256), next(256), 0));
        p.setBrush(disc);
        p.drawEllipse(centre, radius, radius);
    }
    p.end();
    if (texture) {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const int n = next(32) - 16;
                const QRgb c = line[x];
                line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                               qBound(0, qBlue(c) + n, 255));
            }
        }
    }
    return platform::JpegDecoder().encode(img, 90);
}

struct Fixture {
    QTemporaryDir dir;
    QByteArray bytes[2];
    Fixture() {
        for (int detailed = 0; detailed < 2; ++detailed) {
            bytes[detailed] = makePicture(4000, 3000, detailed == 1);
            QFile f(dir.filePath(QStringLiteral("foto%1.jpg").arg(detailed)));
            f.open(QIODevice::WriteOnly);
            f.write(bytes[detailed]);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PageChangeTo4000x3000On1920x1080(benchmark::State& s) {
    runner::ShowState state;
    runner::ShowContent content;
    runner::ShowActions actions;
    platform::ScriptedDialogs dialogs;
    runner::PageDisplay display(state, content, actions, dialogs, platform::ScreenInfo::of(1920, 1080));
    runner::Navigator navigator(state, content, display, actions, dialogs);
    state.showFolder = fixture().dir.path();
    const QString name = QStringLiteral("foto%1.jpg").arg(s.range(0));
    runner::loadShow(state, content, {name, name}, actions, dialogs);
    navigator.startShowPages();
    for (auto _ : s) {
        navigator.nextPage();
        benchmark::DoNotOptimize(display.stage().picture.constBits());
    }
    if (display.stage().picture.size() != QSize(1420, 1060)) {
        std::fprintf(stderr, "shown %d x %d\n", display.stage().picture.width(),
                     display.stage().picture.height());
        s.SkipWithError("picture not fitted");
    }
    s.counters["fileMB"] = fixture().bytes[s.range(0)].size() / 1e6;
}

void BM_PlainLibjpegFullDecode4000x3000(benchmark::State& s) {
    const QByteArray& bytes = fixture().bytes[s.range(0)];
    std::vector<unsigned char> pixels;
    for (auto _ : s) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr err{};
        info.err = jpeg_std_error(&err);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        const size_t stride = size_t(info.output_width) * info.output_components;
        pixels.resize(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// The decoding part of the page change alone (DCT-scaled to cover the fitted size).
void BM_ScaledDecodeOnly(benchmark::State& s) {
    platform::JpegDecoder decoder;
    for (auto _ : s)
        benchmark::DoNotOptimize(decoder.decode(fixture().bytes[s.range(0)], QSize(1420, 1060)).constBits());
}

} // namespace

// Argument: 0 = photo, 1 = fine texture everywhere (worst case).
BENCHMARK(BM_PlainLibjpegFullDecode4000x3000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChangeTo4000x3000On1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledDecodeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    headless::guiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
