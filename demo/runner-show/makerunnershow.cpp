// Makes the folder of the runner demo show: three pictures of 1600 x 1200
// (larger than a 1024 x 768 screen, so they are fitted), each with a large
// area of one colour that the Xvfb test checks, and the texts converted from
// UTF-8 to the show's Windows-1252 with CR LF (RTF files are copied as they are).
//   lumashow-makerunnershow SOURCEFOLDER OUTFOLDER

#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

QImage picture(const QColor& ground, const QColor& sky, const QString& caption) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 1600, 400, sky);
    p.fillRect(0, 400, 1600, 800, ground);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 60, QFont::Bold));
    p.drawText(QRect(0, 100, 1600, 200), Qt::AlignCenter, caption);
    return image;
}

bool convertText(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(in.readAll());
    return platform::writeCp1252Lines(to, platform::splitLines(text));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumashow-makerunnershow SOURCEFOLDER OUTFOLDER\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(out)) return 1;
    platform::JpegDecoder jpeg;
    // The title page is drawn from titel.txt; its picture is only a placeholder in the packed show.
    const bool pictures =
        jpeg.encodeFile(picture(Qt::black, Qt::black, QString()), out + QStringLiteral("/titel1.jpg")) &&
        jpeg.encodeFile(picture(QColor(40, 160, 40), QColor(150, 200, 250), QStringLiteral("Hügel")),
                        out + QStringLiteral("/bild2.jpg")) &&
        jpeg.encodeFile(picture(QColor(20, 40, 170), QColor(230, 230, 240), QStringLiteral("Meer")),
                        out + QStringLiteral("/bild3.jpg")) &&
        jpeg.encodeFile(picture(QColor(220, 180, 90), QColor(250, 240, 200), QStringLiteral("Wüste")),
                        out + QStringLiteral("/bild4.jpg"));
    bool texts = true;
    for (const char* name : {"archiv.txt", "titel.txt", "bild2.txt"})
        texts = texts && convertText(source + QLatin1Char('/') + QLatin1String(name),
                                     out + QLatin1Char('/') + QLatin1String(name));
    for (const char* name : {"text3.rtf", "infotext.rtf"})
        texts = texts && QFile::copy(source + QLatin1Char('/') + QLatin1String(name),
                                     out + QLatin1Char('/') + QLatin1String(name));
    if (!pictures || !texts) {
        std::fprintf(stderr, "lumashow-makerunnershow: could not write the show into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
