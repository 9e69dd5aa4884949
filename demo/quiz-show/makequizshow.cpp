// Makes the folder of the geography exam: a map of Austria drawn as plain
// shapes (the click targets Vienna and Lake Constance at the places search.txt
// names), a river and a mountain picture under the gap pages and a last page;
// all 800 x 600, so that they are shown at their own size and a click's
// picture coordinates are its place on the picture. The texts are converted
// from UTF-8 to Windows-1252 with CR LF; the RTF pages are copied as they are.
//   lumashow-makequizshow SOURCEFOLDER OUTFOLDER

#include "demo/demosupport.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

QImage blank(const QColor& colour) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void caption(QPainter& p, const QString& text, int top) {
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    p.drawText(QRect(0, top, kWidth, 60), Qt::AlignCenter, text);
}

// The country as a green shape; Vienna (red dot at 640,250) and Lake
// Constance (blue ellipse around 120,390) are what the viewer clicks.
QImage map() {
    QImage image = blank(QColor(150, 190, 230));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygon country({{60, 330},
                            {200, 300},
                            {300, 240},
                            {420, 250},
                            {520, 180},
                            {620, 170},
                            {720, 200},
                            {740, 320},
                            {680, 400},
                            {560, 430},
                            {420, 420},
                            {300, 440},
                            {200, 420},
                            {90, 440}});
    p.setPen(QPen(QColor(60, 100, 60), 3));
    p.setBrush(QColor(120, 190, 110));
    p.drawPolygon(country);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 200));
    p.drawEllipse(QPoint(120, 390), 60, 30);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPoint(640, 250), 14, 14);
    caption(p, QStringLiteral("Wo liegen Wien und der Bodensee?"), 500);
    return image;
}

QImage river() {
    QImage image = blank(QColor(90, 150, 90));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 90, 200), 40, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(0, 420, 800, 300);
    caption(p, QStringLiteral("Flüsse und Seen"), 40);
    return image;
}

QImage mountains() {
    QImage image = blank(QColor(170, 200, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 100, 90));
    p.drawPolygon(QPolygon({{0, 600}, {250, 200}, {420, 420}, {560, 150}, {800, 600}}));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{250, 200}, {210, 264}, {290, 264}}));
    p.drawPolygon(QPolygon({{560, 150}, {520, 214}, {600, 214}}));
    caption(p, QStringLiteral("Berge der Alpen"), 40);
    return image;
}

QImage lastPage() {
    QImage image = blank(QColor(60, 60, 110));
    QPainter p(&image);
    caption(p, QStringLiteral("Ende der Prüfung"), 230);
    caption(p, QStringLiteral("[>] zeigt das Ergebnis"), 300);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
        const auto write = [&](const QImage& image, const char* name) {
            return demo::saveJpeg(image, show.out(QLatin1String(name)));
        };
        // The title page is drawn from titel.txt; its picture is only a placeholder.
        return write(blank(Qt::black), "titel1.jpg") && write(map(), "karte.jpg") &&
               write(river(), "bild3.jpg") && write(mountains(), "bild4.jpg") &&
               write(lastPage(), "ende.jpg") &&
               demo::convertTexts(show, {QStringLiteral("archiv.txt"), QStringLiteral("titel.txt"),
                                         QStringLiteral("search.txt")}) &&
               demo::copyFiles(show, {QStringLiteral("text3.rtf"), QStringLiteral("text4.rtf")});
    });
}
