// A page directive and a page's section of script.txt over a small page
// picture: the input's first line is a directive as an archive line gives it
// ("line,3,1,0,0,60,40,20,0"), the rest is script.txt, run as page 1. Esc is
// held from the fourth poll on, so every wait ends at once after that; a loop
// that never polls Esc shows as a timeout. "pip" finds a small picture and a
// damaged one in the show folder.
#include "fuzzapp.h"
#include "runner/pagescript/pagescriptrunner.h"
#include "runner/showarchive.h"
#include "runner/showfiles.h"
#include "system/cp1252.h"
#include "system/jpegdecoder.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Stage : runner::pagescript::PageStage {
    QImage shown;
    QImage picture() const override { return shown; }
    void setPicture(const QImage& p) override { shown = p; }
    void repaintNow() override {}
};

struct Sound : runner::pagescript::PageSound {
    void changeBackgroundSound(const QString&, bool) override {}
};

// Esc is up for the first polls (so waits and loops start), then held.
struct EscLater : platform::KeyState {
    int polls = 0;
    bool isDown(platform::PolledKey key) override { return key == platform::PolledKey::Esc && ++polls > 3; }
    bool pressedSincePoll(platform::PolledKey) override { return false; }
};

const runner::ShowFiles& showFiles() {
    static QTemporaryDir folder;
    static const runner::ShowFiles files = [] {
        QImage small(8, 6, QImage::Format_RGB32);
        small.fill(Qt::darkCyan);
        platform::JpegDecoder().encodeFile(small, folder.filePath(QStringLiteral("p.jpg")));
        QFile damaged(folder.filePath(QStringLiteral("d.jpg")));
        if (damaged.open(QIODevice::WriteOnly)) damaged.write("\xff\xd8\xff\xe0\x00\x10JFIF", 11);
        return runner::ShowFiles(folder.path());
    }();
    return files;
}

QImage pagePicture() {
    QImage image(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7 + y * 3) & 255, (x * 11 + y * 5) & 255, 100));
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ensureApplication();
    static const QImage picture = pagePicture();
    const QString text = QString::fromStdString(
        platform::cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size)));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString directive = text.left(lineEnd).trimmed();
    const QString script = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);

    runner::pagescript::PageScriptState state;
    state.directiveDelayMs = 0;
    Stage stage;
    stage.shown = picture;
    Sound sound;
    EscLater keys;
    runner::pagescript::PageScriptRunner runner(state, stage, sound, showFiles(), keys);
    runner.seed(1);
    runner::pagescript::PageContext page;
    page.fitToScreen = (size & 1) != 0;
    page.chessShow = (size & 2) != 0;
    page.zoomTimeMs = 0;

    runner.runPageDirective(runner::parameterFields(QStringLiteral("seite.jpg,") + directive), page);
    if (stage.shown.isNull()) std::abort();
    runner.runPageScript(script, 1, QStringLiteral("seite.jpg"), page);
    if (state.pageScriptRunning || stage.shown.isNull()) std::abort();
    return 0;
}
