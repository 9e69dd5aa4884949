// Makes the folder of the QUADRIX demo show, a mathematics lesson of question
// pages: a right triangle whose legs the gaps draw (its script draws it), a
// parabola and a line that the page script draws and whose crossings the
// page shows, the mathematics editor and the function plotter. In extra mode
// the question text covers the page pictures; they are drawn anyway so that
// the pages also show something when a teacher pages through them without
// the text. The texts are converted from UTF-8 to the show's Windows-1252
// with CR LF (the RTF file is copied as it is).
//   lumashow-makequadrixshow SOURCEFOLDER OUTFOLDER

#include "demo/demosupport.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 900;

// A squared exercise book page with a heading.
QImage paper(const QString& heading) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 240));
    QPainter p(&picture);
    p.setPen(QPen(QColor(180, 200, 230), 1));
    for (int x = 0; x < kWidth; x += 30)
        p.drawLine(x, 0, x, kHeight);
    for (int y = 0; y < kHeight; y += 30)
        p.drawLine(0, y, kWidth, y);
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
    p.drawText(QRect(0, 40, kWidth, 80), Qt::AlignCenter, heading);
    return picture;
}

// The right triangle 3-4-5 with the squares on its sides.
QImage pythagoras() {
    QImage picture = paper(QStringLiteral("c² = a² + b²"));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = 60;
    const QPointF a(480, 600), b(a.x() + 4 * unit, a.y()), c(a.x(), a.y() - 3 * unit);
    auto square = [&](QPointF from, QPointF to, const QColor& colour) {
        const QPointF d = to - from;
        const QPointF n(d.y(), -d.x()); // outwards for the sides taken anticlockwise
        QPainterPath path;
        path.moveTo(from);
        path.lineTo(to);
        path.lineTo(to + n);
        path.lineTo(from + n);
        path.closeSubpath();
        p.setPen(QPen(colour.darker(150), 3));
        p.setBrush(colour);
        p.drawPath(path);
    };
    square(b, a, QColor(240, 150, 150));
    square(a, c, QColor(150, 200, 240));
    square(c, b, QColor(170, 230, 170));
    p.setPen(QPen(Qt::black, 5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({a, b, c}));
    return picture;
}

// The two graphs of the second question in their coordinate system.
QImage graphs() {
    QImage picture = paper(QStringLiteral("f(x) = x²/2 - 2   g(x) = x + 2"));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF o(kWidth / 2.0, 540);
    const double unit = 45;
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(60, o.y()), QPointF(kWidth - 60, o.y()));
    p.drawLine(QPointF(o.x(), 160), QPointF(o.x(), kHeight - 20));
    auto graph = [&](const std::function<double(double)>& f, const QColor& colour) {
        QPainterPath path;
        bool started = false;
        for (double x = -6; x <= 6.001; x += 0.05) {
            const QPointF at(o.x() + x * unit, o.y() - f(x) * unit);
            if (at.y() < 160 || at.y() > kHeight - 20) {
                started = false;
                continue;
            }
            if (started)
                path.lineTo(at);
            else
                path.moveTo(at);
            started = true;
        }
        p.setPen(QPen(colour, 5));
        p.drawPath(path);
    };
    graph([](double x) { return x * x / 2 - 2; }, QColor(200, 0, 0));
    graph([](double x) { return x + 2; }, QColor(0, 0, 200));
    return picture;
}

// A keyboard row of the keys the editor and the plotter use.
QImage keys(const QString& heading, const QStringList& names) {
    QImage picture = paper(heading);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    const int size = 130, gap = 30;
    const int left = (kWidth - int(names.size()) * (size + gap) + gap) / 2;
    for (int i = 0; i < names.size(); ++i) {
        const QRect key(left + i * (size + gap), 380, size, size);
        p.setPen(QPen(QColor(60, 60, 60), 4));
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(key, 16, 16);
        p.setPen(Qt::black);
        p.drawText(key, Qt::AlignCenter, names[i]);
    }
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
        // The title page is drawn from titel.txt; its picture is only a placeholder in the packed show.
        QImage placeholder(kWidth, kHeight, QImage::Format_RGB32);
        placeholder.fill(Qt::black);
        const QStringList editorKeys = {QStringLiteral("F1"), QStringLiteral("F9"), QStringLiteral("F10"),
                                        QStringLiteral("F11"), QStringLiteral("W")};
        return demo::saveJpeg(placeholder, show.out(QStringLiteral("titel1.jpg"))) &&
               demo::saveJpeg(pythagoras(), show.out(QStringLiteral("frage1.jpg"))) &&
               demo::saveJpeg(graphs(), show.out(QStringLiteral("frage2.jpg"))) &&
               demo::saveJpeg(keys(QStringLiteral("Der Mathematik-Editor"), editorKeys),
                              show.out(QStringLiteral("frage3.jpg"))) &&
               demo::saveJpeg(keys(QStringLiteral("Der Funktionsplotter"), {QStringLiteral("<fun>")}),
                              show.out(QStringLiteral("frage4.jpg"))) &&
               demo::saveJpeg(paper(QStringLiteral("Ende der Stunde")),
                              show.out(QStringLiteral("frage5.jpg"))) &&
               demo::convertTexts(show, {QStringLiteral("archiv.txt"), QStringLiteral("titel.txt"),
                                         QStringLiteral("_2mskript.txt"), QStringLiteral("_3mskript.txt")}) &&
               demo::copyFiles(show, {QStringLiteral("asktext.rtf")});
    });
}
