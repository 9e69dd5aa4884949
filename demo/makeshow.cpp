// Makes the folder of the demo show: three pictures drawn here (shapes,
// gradients, German captions) and encoded as JPEG, and the archive and text
// page converted from the UTF-8 sources to the show's Windows-1252 with CR LF.
//   lumashow-makeshow SOURCEFOLDER OUTFOLDER

#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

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

bool convertText(const QString& from, const QString& to) {
    bool ok = false;
    const QString text = platform::readTextFileAnyEncoding(from, &ok);
    return ok && platform::writeCp1252Lines(to, platform::splitLines(text));
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: lumashow-makeshow QUELLORDNER ZIELORDNER\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "Der Ordner %s kann nicht angelegt werden.\n", argv[2]);
        return 1;
    }
    platform::JpegDecoder jpeg;
    const struct {
        const char* name;
        QImage picture;
    } pictures[] = {
        {"bild1.jpg", welcomePicture()}, {"bild2.jpg", shapesPicture()}, {"bild3.jpg", sayingPicture()}};
    for (const auto& page : pictures) {
        if (!jpeg.encodeFile(page.picture, out.filePath(QString::fromLatin1(page.name)), 92)) {
            std::fprintf(stderr, "%s: %s\n", page.name, qPrintable(jpeg.lastError()));
            return 1;
        }
    }
    for (const char* text : {"archiv.txt", "seite4.txt"}) {
        const QString name = QString::fromLatin1(text);
        if (!convertText(source.filePath(name), out.filePath(name))) {
            std::fprintf(stderr, "%s kann nicht umgewandelt werden.\n", text);
            return 1;
        }
    }
    return 0;
}
