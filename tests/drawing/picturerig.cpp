#include "picturerig.h"

#include "quadrix/lineevaluator.h"
#include "quadrix/scriptrunner.h"

#include <QGuiApplication>

namespace drawingtest {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "drawing_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: taken down by the exit handlers, the application would
    // unregister the program's fonts after Qt's font cache is already gone.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

PictureRig::PictureRig(int screenHeight) {
    ensureApplication();
    area = quadrix::WorkArea::create(platform::ScreenInfo::of(1024, screenHeight));
    quadrix::DrawingSurface::of(area);
}

void PictureRig::run(const QStringList& lines) {
    area.richEdit1.setLines(lines + QStringList{QStringLiteral("end.")});
    area.richEdit1.setCaret(0);
    quadrix::ScriptRunner(session).RunScript();
}

void PictureRig::step(const QString& line) {
    area.richEdit1.setLines({line});
    area.richEdit1.setCaret(0);
    quadrix::EvaluateLine(session, 0, line);
}

void PictureRig::scriptLine(const QString& line) {
    area.richEdit1.setLines({line});
    area.richEdit1.setCaret(0);
    state.scriptRunning = true;
    quadrix::EvaluateLine(session, 0, line.trimmed());
    state.scriptRunning = false;
}

int countColour(const QImage& image, QRect area, QRgb colour) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == colour) ++n;
    return n;
}

QRect inkBox(const QImage& image, QRect area) {
    QRect box;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != kWhite) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace drawingtest
