// Makes the folder of the demo show: three pictures drawn here (shapes,
// gradients, German captions) and encoded as JPEG, and the archive and text
// page converted from the UTF-8 sources to the show's Windows-1252 with CR LF.
//   lumashow-makeshow SOURCEFOLDER OUTFOLDER

#include "demo/demosupport.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void caption(QPainter& painter, const QString& text, int top, const QColor& colour) {
    QFont font(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, top, kWidth, 80), Qt::AlignCenter, text);
}

// Page 1: an evening sky with a large orange sun in the middle.
QImage welcomePicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(20, 30, 90));
    sky.setColorAt(1, QColor(120, 180, 230));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 140, 30));
    painter.drawEllipse(QPoint(kWidth / 2, kHeight / 2), 200, 200);
    caption(painter, QStringLiteral("Grüße aus der Schule"), 40, Qt::white);
    caption(painter, QStringLiteral("lumashow"), kHeight - 190, QColor(255, 240, 200));
    return image;
}

// Page 2: triangle, square and circle.
QImage shapesPicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 245));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4));
    QPainterPath triangle;
    triangle.moveTo(180, 520);
    triangle.lineTo(330, 260);
    triangle.lineTo(480, 520);
    triangle.closeSubpath();
    painter.setBrush(QColor(40, 170, 70));
    painter.drawPath(triangle);
    painter.setBrush(QColor(210, 40, 40));
    painter.drawRect(540, 300, 200, 200);
    painter.setBrush(QColor(40, 80, 200));
    painter.drawEllipse(QPoint(860, 400), 110, 110);
    caption(painter, QStringLiteral("Dreieck, Quadrat und Kreis"), 80, QColor(30, 30, 30));
    return image;
}

// Page 3: a radial gradient behind the saying.
QImage sayingPicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(kWidth / 2.0, kHeight / 2.0, kWidth * 0.6);
    glow.setColorAt(0, QColor(255, 230, 120));
    glow.setColorAt(1, QColor(120, 30, 90));
    painter.fillRect(image.rect(), glow);
    caption(painter, QStringLiteral("Übung macht den Meister"), kHeight / 2 - 40, QColor(60, 20, 40));
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
        return demo::saveJpeg(welcomePicture(), show.out(QStringLiteral("bild1.jpg")), 92) &&
               demo::saveJpeg(shapesPicture(), show.out(QStringLiteral("bild2.jpg")), 92) &&
               demo::saveJpeg(sayingPicture(), show.out(QStringLiteral("bild3.jpg")), 92) &&
               demo::convertTexts(show, {QStringLiteral("archiv.txt"), QStringLiteral("seite4.txt")});
    });
}
