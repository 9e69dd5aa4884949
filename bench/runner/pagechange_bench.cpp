// A page change to a 4000 x 3000 JPEG fitted to a 1920 x 1080 screen (from
// showPage to the fitted picture on the stage), and as the reference a plain
// full-size decode of the same file to memory with the libjpeg API. The page
// change should take no longer than that decode alone.

#include "plaindecode.h"
#include "rounds.h"

#include "runner/loadshow.h"
#include "runner/navigation.h"
#include "runner/pagedisplay.h"
#include "support/headlessapp.h"
#include "system/jpegdecoder.h"
#include "system/scripteddialogs.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// The JPEG with an APP1 marker after its start that says "orientation 6".
QByteArray turnedBy6(const QByteArray& jpeg) {
    static const char app1[] = "\xff\xe1\x00\x22"
                               "Exif\0\0II\x2a\0\x08\0\0\0"
                               "\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                               "\0\0\0\0";
    return jpeg.left(2) + QByteArray(app1, sizeof app1 - 1) + jpeg.mid(2);
}

// The show logic on a 1920 x 1080 screen with every part doing nothing,
// started on the first of `names` in `folder`.
struct ShowOnScreen {
    runner::ShowState state;
    runner::ShowContent content;
    const runner::ShowPorts ports{};
    platform::ScriptedDialogs dialogs;
    runner::PageDisplay display{state, content, ports, dialogs, platform::ScreenInfo::of(1920, 1080)};
    runner::Navigator navigator{state, content, display, ports, dialogs};

    ShowOnScreen(const QString& folder, const QStringList& names, bool decodeAhead) {
        display.setDecodeAhead(decodeAhead);
        state.run.showFolder = folder;
        runner::loadShow(state, content, names, ports, dialogs);
        navigator.steps().startShowPages();
    }
};

struct Fixture {
    QTemporaryDir dir;
    QByteArray bytes[3];
    Fixture() {
        for (int detailed = 0; detailed < 2; ++detailed)
            bytes[detailed] = makePicture(4000, 3000, detailed == 1);
        bytes[2] = turnedBy6(bytes[0]);
        for (int i = 0; i < 3; ++i) {
            QFile f(dir.filePath(QStringLiteral("foto%1.jpg").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write(bytes[i]);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PageChangeTo4000x3000On1920x1080(benchmark::State& s) {
    const QString name = QStringLiteral("foto%1.jpg").arg(s.range(0));
    // Every page decoded when it is asked for.
    ShowOnScreen show(fixture().dir.path(), {name, name}, false);
    for (auto _ : s) {
        show.navigator.steps().nextPage();
        benchmark::DoNotOptimize(show.display.stage().picture.constBits());
    }
    const QSize fitted = s.range(0) == 2 ? QSize(790, 1060) : QSize(1420, 1060);
    const QImage& shown = show.display.stage().picture;
    if (shown.size() != fitted) {
        std::fprintf(stderr, "shown %d x %d\n", shown.width(), shown.height());
        s.SkipWithError("picture not fitted");
    }
    s.counters["fileMB"] = fixture().bytes[s.range(0)].size() / 1e6;
}

void BM_PlainLibjpegFullDecode4000x3000(benchmark::State& s) {
    const QByteArray& bytes = fixture().bytes[s.range(0)];
    std::vector<unsigned char> pixels;
    for (auto _ : s)
        plainFullDecode(bytes, pixels);
}

// The decoding part of the page change alone (DCT-scaled to cover the fitted size).
void BM_ScaledDecodeOnly(benchmark::State& s) {
    platform::JpegDecoder decoder;
    const QSize box = s.range(0) == 2 ? QSize(790, 1060) : QSize(1420, 1060);
    for (auto _ : s)
        benchmark::DoNotOptimize(decoder.decode(fixture().bytes[s.range(0)], box).constBits());
    if (s.range(0) == 2 && decoder.lastOrientation() != 6) s.SkipWithError("picture not turned");
}

// A show of distinct photos of realistic detail: soft shapes with camera-like
// noise, about 1.5 bits a pixel. Written an hour old, as an extracted show's
// files are by the time they are paged through.
struct PhotoShow {
    QTemporaryDir dir;
    QStringList names;
    double bitsPerPixel = 0;
    PhotoShow() {
        const QByteArray base = makePicture(4000, 3000, false);
        QImage photo = platform::JpegDecoder().decode(base);
        photo = photo.convertToFormat(QImage::Format_RGB32);
        qint64 total = 0;
        for (int i = 0; i < 4; ++i) {
            QImage img = photo.copy();
            quint32 seed = 777u + quint32(i) * 7919u;
            for (int y = 0; y < img.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    const int n = int((seed >> 24) % 15u) - 7 + i * 9;
                    const QRgb c = line[x];
                    line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                                   qBound(0, qBlue(c) + n, 255));
                }
            }
            const QByteArray bytes = platform::JpegDecoder().encode(img, 88);
            total += bytes.size();
            const QString name = QStringLiteral("photo%1.jpg").arg(i);
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
            names << name;
        }
        bitsPerPixel = total * 8.0 / (4.0 * 4000 * 3000);
        QThread::msleep(200); // past the time in which a fresh file is not trusted
    }
};

PhotoShow& photoShow() {
    static PhotoShow show;
    return show;
}

// A page change to the next photo while the picture is ready (decoded ahead
// while the page before was shown): from the step to the fitted picture on
// the stage. Argument 1 decodes every page when it is asked for instead.
void BM_PageChangeDistinctPhotos(benchmark::State& s) {
    const bool ahead = s.range(0) == 0;
    ShowOnScreen show(photoShow().dir.path(), photoShow().names, ahead);
    runner::PageDisplay& display = show.display;
    for (auto _ : s) {
        s.PauseTiming();
        display.pictureAhead().waitIdle(); // the teacher looks at the page for a moment
        s.ResumeTiming();
        show.navigator.steps().nextPage();
        benchmark::DoNotOptimize(display.stage().picture.constBits());
    }
    if (display.stage().picture.size() != QSize(1420, 1060)) s.SkipWithError("picture not fitted");
    const runner::PictureAhead::Stats st = display.pictureAhead().stats();
    if (ahead && st.misses + st.waits > 1) s.SkipWithError("pictures were not ready");
    s.counters["bitsPerPixel"] = photoShow().bitsPerPixel;
    s.counters["keptMB"] = double(st.memoryBytes) / (1024 * 1024);
    s.counters["keptPictures"] = st.pictures;
}

// The reference of the same run: a plain full-size libjpeg decode of one of these photos.
void BM_PlainLibjpegFullDecodePhoto(benchmark::State& s) {
    QFile f(photoShow().dir.filePath(photoShow().names[1]));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    std::vector<unsigned char> pixels;
    for (auto _ : s)
        plainFullDecode(bytes, pixels);
}

} // namespace

BENCHMARK(BM_PlainLibjpegFullDecodePhoto)->Apply(withStatistics);
BENCHMARK(BM_PageChangeDistinctPhotos)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40) // each waits untimed for the next picture
    ->Apply(withStatistics);

// Argument: 0 = photo, 1 = fine texture everywhere (worst case), 2 = the photo with orientation 6.
BENCHMARK(BM_PlainLibjpegFullDecode4000x3000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChangeTo4000x3000On1920x1080)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledDecodeOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    headless::guiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
