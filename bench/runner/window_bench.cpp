// The show through its real windows (offscreen): "Start SHOW" through the
// pack window and the main window to the first page on the stage, against
// the `cp` program copying the same show.dav; and a page change key press to
// the new 4000 x 3000 photo painted in the window, against a full-size
// libjpeg decode of the same photo. All in the same run.

#include "plaindecode.h"
#include "rounds.h"

#include "pack/packer.h"
#include "pack/tform8.h"
#include "runner/packwindow.h"
#include "runner/pagedisplay.h"
#include "runner/showrunner.h"
#include "runner/tform1.h"
#include "support/headlessapp.h"
#include "system/jpegdecoder.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"
#include "system/textfile.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

// A photo of realistic detail: soft discs on a sky with camera-like noise,
// about 1.5 bits a pixel once compressed.
QByteArray makePhoto(quint32 seed) {
    QImage img(4000, 3000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(40, 70, 160));
    sky.setColorAt(1, QColor(210, 190, 150));
    p.fillRect(img.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(range));
    };
    for (int i = 0; i < 300; ++i) {
        const QPointF centre(next(img.width()), next(img.height()));
        const double radius = 40 + next(500);
        QRadialGradient disc(centre, radius);
        disc.setColorAt(0, QColor(next(256), next(256), next(256), 200));
        disc.setColorAt(1, QColor(next(256), next(256), next(256), 0));
        p.setBrush(disc);
        p.drawEllipse(centre, radius, radius);
    }
    p.end();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int((seed >> 24) % 15u) - 7;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    return platform::JpegDecoder().encode(img, 88);
}

// One show for both: four photo pages, then four films of 120 MiB (about
// 512 MiB in all), packed into the start folder's show.dav; the program's
// temporary folder below a folder of its own.
struct WindowShow {
    QTemporaryDir root;
    QString start, cache, dav;
    QByteArray photo;
    double bitsPerPixel = 0;

    WindowShow() {
        start = root.filePath(QStringLiteral("start"));
        cache = root.filePath(QStringLiteral("cache"));
        const QString made = root.filePath(QStringLiteral("made"));
        for (const QString& f : {start, cache, made})
            QDir().mkpath(f);
        QStringList pages;
        qint64 photoBytes = 0;
        for (int i = 0; i < 4; ++i) {
            const QByteArray bytes = makePhoto(777u + quint32(i) * 7919u);
            if (i == 1) photo = bytes;
            photoBytes += bytes.size();
            const QString name = QStringLiteral("foto%1.jpg").arg(i);
            QFile f(made + QLatin1Char('/') + name);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            pages << name;
        }
        bitsPerPixel = photoBytes * 8.0 / (4.0 * 4000 * 3000);
        std::mt19937_64 random(7);
        std::vector<std::uint64_t> block((120 << 20) / 8);
        for (int i = 0; i < 4; ++i) {
            for (auto& v : block)
                v = random();
            const QString name = QStringLiteral("film%1.mp4").arg(i);
            QFile f(made + QLatin1Char('/') + name);
            f.open(QIODevice::WriteOnly);
            f.write(reinterpret_cast<const char*>(block.data()), qint64(block.size() * 8));
            pages << name;
        }
        platform::writeCp1252Lines(made + QStringLiteral("/archiv.txt"), pages);
        dav = start + QStringLiteral("/show.dav");
        QString message;
        if (!pack::createResourceFile(dav, made, message)) std::abort();
        QDir(made).removeRecursively();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        QDir::setCurrent(start);
        QThread::msleep(200); // past the time in which a fresh file is not trusted
    }
};

WindowShow& windowShow() {
    static WindowShow show;
    return show;
}

// The main window with its pack window, as the program makes them. The
// teacher presses "Weiter zur SHOW" `clickPauseMs` after the window shows the
// first page out (0: the click is waiting already, the window leaves as soon
// as page 1 is out).
struct Windows {
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    runner::TForm1 form{dialogs, keys, platform::ScreenInfo::of(1920, 1080)};
    pack::TForm8 packWindow{dialogs, form.screen()};
    runner::PackWindowOf<pack::TForm8> port{packWindow};
    QTimer leave;
    QElapsedTimer clock;
    qint64 readyNs = -1; // the window waits for the teacher
    qint64 clickNs = -1;

    explicit Windows(int clickPauseMs = 0) {
        form.setPackWindow(&port);
        QObject::connect(&leave, &QTimer::timeout, [this, clickPauseMs] {
            if (QApplication::activeModalWidget() != &packWindow || packWindow.Edit1->text().isEmpty())
                return;
            if (clickPauseMs > 0) {
                if (packWindow.extracting() || packWindow.archiveLines().isEmpty()) return;
                if (readyNs < 0) readyNs = clock.nsecsElapsed();
                if (clock.nsecsElapsed() - readyNs < qint64(clickPauseMs) * 1'000'000) return;
            }
            clickNs = clock.nsecsElapsed();
            packWindow.accept();
        });
        leave.start(0);
        form.show();
    }
    ~Windows() { form.setPackWindow(nullptr); }
    bool started() const {
        return form.state().show.showRunning && !form.Image1->pixmap().isNull() &&
               dialogs.messages().isEmpty();
    }
    void waitForPicturesAhead() { form.showRunner().display().pictureAhead().waitIdle(); }
};

void quiet() {
    ::sync();
    QThread::msleep(100);
}

void inRounds(benchmark::internal::Benchmark* b) {
    withStatistics(b);
    b->UseRealTime();
}

void BM_CpShowDav(benchmark::State& s) {
    const WindowShow& show = windowShow();
    const QString target = show.root.filePath(QStringLiteral("copy.dav"));
    // Built piece by piece: g++ 12 at -O3 warns falsely on "literal" + std::string.
    std::string command = "cp '";
    command += show.dav.toStdString();
    command += "' '";
    command += target.toStdString();
    command += "'";
    for (auto _ : s) {
        if (std::system(command.c_str()) != 0) s.SkipWithError("cp failed");
        s.PauseTiming();
        QFile::remove(target);
        quiet();
        s.ResumeTiming();
    }
}

// "Start SHOW" to the first photo fitted on the stage of the main window:
// the time the teacher waits for the program. Argument: the teacher's pause
// before "Weiter zur SHOW" in ms (not counted); 0: the click is already
// waiting when the first page is out, so all of the start counts.
void BM_StartShowToFirstPage(benchmark::State& s) {
    windowShow();
    int fromWorker = 0; // page 1 taken from the worker (ready or in flight)
    for (auto _ : s) {
        auto windows = std::make_unique<Windows>(int(s.range(0)));
        QApplication::processEvents();
        windows->clock.start();
        windows->form.startShow();
        const qint64 shownNs = windows->clock.nsecsElapsed();
        const qint64 waitedNs =
            windows->readyNs < 0 ? shownNs : windows->readyNs + (shownNs - windows->clickNs);
        s.SetIterationTime(double(waitedNs) / 1e9);
        if (!windows->started()) s.SkipWithError("the show did not start");
        const runner::PictureAhead::Stats st = windows->form.showRunner().display().pictureAhead().stats();
        fromWorker += st.hits + st.waits;
        windows->form.endShow(); // stops the extraction, empties the folder
        windows.reset();
        quiet();
    }
    s.counters["firstPageFromWorker"] = double(fromWorker) / double(s.iterations());
}

// A key press (Right, then Left: the neighbours are decoded ahead) to the
// new picture painted in the main window.
void BM_PageChangeKeyToPaintedPicture(benchmark::State& s) {
    windowShow();
    Windows windows;
    windows.form.startShow();
    if (!windows.started()) s.SkipWithError("the show did not start");
    windows.waitForPicturesAhead();
    const runner::PictureAhead::Stats atStart = windows.form.showRunner().display().pictureAhead().stats();
    int key = Qt::Key_Right;
    qint64 lastKey = 0;
    for (auto _ : s) {
        const qint64 before = windows.form.Image1->pixmap().cacheKey();
        QTest::keyClick(&windows.form, Qt::Key(key));
        windows.form.repaint();
        if (windows.form.Image1->pixmap().cacheKey() == before) s.SkipWithError("no new picture");
        lastKey = key;
        s.PauseTiming();
        key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
        windows.waitForPicturesAhead(); // the teacher looks at the page for a moment
        s.ResumeTiming();
    }
    benchmark::DoNotOptimize(lastKey);
    const runner::PictureAhead::Stats st = windows.form.showRunner().display().pictureAhead().stats();
    // Pictures not ready when their key came (page 1 itself is decoded when it is asked for).
    s.counters["notReady"] = double(st.misses + st.waits - atStart.misses - atStart.waits);
    s.counters["bitsPerPixel"] = windowShow().bitsPerPixel;
    windows.form.endShow();
}

void BM_PlainLibjpegFullDecodeOfThePhoto(benchmark::State& s) {
    const QByteArray& bytes = windowShow().photo;
    std::vector<unsigned char> pixels;
    for (auto _ : s) {
        plainFullDecode(bytes, pixels);
    }
}

} // namespace

BENCHMARK(BM_CpShowDav)->Iterations(3)->Apply(inRounds);
BENCHMARK(BM_StartShowToFirstPage)->Arg(0)->Arg(200)->Iterations(3)->Apply(withStatistics)->UseManualTime();
BENCHMARK(BM_PlainLibjpegFullDecodeOfThePhoto)->Apply(inRounds);
BENCHMARK(BM_PageChangeKeyToPaintedPicture)->Iterations(20)->Apply(inRounds);

int main(int argc, char** argv) {
    headless::widgetApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
