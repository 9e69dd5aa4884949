// Makes the folder of the script demo show: seven pictures of 960 x 720 (they
// stand unfitted in the middle of a 1024 x 768 screen, so the Xvfb test knows
// where every directive draws), the picture "pip" inserts (black is
// transparent there), the sound "sc" switches to as a WAV (a sine tone), and,
// when GStreamer's command-line tool is there, a background sound encoded to
// MP3; archiv.txt and script.txt converted to Windows-1252 with CR LF.
//   lumashow-makescriptshow SOURCEFOLDER OUTFOLDER

#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 960, kHeight = 720;

QImage plain(const QColor& colour) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A white disc of radius r at (x, y) on `ground`: what the zooms enlarge.
QImage disc(const QColor& ground, int x, int y, int r) {
    QImage image = plain(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(x, y), r, r);
    return image;
}

// Red and blue stripes 40 wide: the mosaic's blocks mix them.
QImage stripes() {
    QImage image = plain(QColor(200, 30, 30));
    QPainter p(&image);
    for (int x = 40; x < kWidth; x += 80)
        p.fillRect(x, 0, 40, kHeight, QColor(30, 50, 200));
    return image;
}

// 160 x 128, black with a yellow 96 x 64 field in the middle, on the JPEG's
// 16-pixel blocks, so that the black around it stays exactly black.
QImage inserted() {
    QImage image(160, 128, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter(&image).fillRect(32, 32, 96, 64, QColor(240, 220, 30));
    return image;
}

// A 16-bit mono WAV at 22050 Hz: a tone of `hertz` for `seconds`, faded in and out.
QByteArray sineWav(double hertz, double seconds) {
    const int rate = 22050;
    const int samples = int(rate * seconds);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](const char* t) { out.writeRawData(t, 4); };
    tag("RIFF");
    out << quint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    tag("data");
    out << quint32(samples * 2);
    const double fade = rate * 0.05;
    for (int i = 0; i < samples; ++i) {
        const double envelope = std::min({1.0, i / fade, (samples - i) / fade});
        out << qint16(std::lround(9000.0 * envelope * std::sin(2 * M_PI * hertz * i / rate)));
    }
    return wav;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool convertText(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    return platform::writeCp1252Lines(to, platform::splitLines(QString::fromUtf8(in.readAll())));
}

#ifdef LUMASHOW_GST_LAUNCH
bool backgroundSound(const QString& out) {
    const QString wavPath = out + QStringLiteral("/backsound.wav");
    if (!writeBytes(wavPath, sineWav(330, 6))) return false;
    QProcess p;
    p.start(QStringLiteral(LUMASHOW_GST_LAUNCH),
            {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + wavPath,
             QStringLiteral("!"), QStringLiteral("wavparse"), QStringLiteral("!"),
             QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("lamemp3enc"),
             QStringLiteral("!"), QStringLiteral("filesink"),
             QStringLiteral("location=") + out + QStringLiteral("/backsound.mp3")});
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) std::fprintf(stderr, "lumashow-makescriptshow: gst-launch-1.0 failed\n");
    QFile::remove(wavPath);
    return ok;
}
#endif

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumashow-makescriptshow SOURCEFOLDER OUTFOLDER\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(out)) return 1;
    platform::JpegDecoder jpeg;
    const QList<std::pair<QString, QImage>> pictures{
        {QStringLiteral("bild1.jpg"), plain(QColor(150, 200, 250))},
        {QStringLiteral("bild2.jpg"), plain(QColor(30, 110, 40))},
        {QStringLiteral("bild3.jpg"), plain(QColor(90, 90, 90))},
        {QStringLiteral("bild4.jpg"), plain(QColor(100, 100, 100))},
        {QStringLiteral("bild5.jpg"), stripes()},
        {QStringLiteral("bild6.jpg"), disc(QColor(20, 20, 60), kWidth / 2, kHeight / 2, 50)},
        {QStringLiteral("bild7.jpg"), disc(QColor(60, 40, 20), 250, 525, 40)},
        {QStringLiteral("einsatz.jpg"), inserted()},
    };
    bool ok = true;
    for (const auto& [name, image] : pictures)
        ok = jpeg.encodeFile(image, out + QLatin1Char('/') + name) && ok;
    ok = writeBytes(out + QStringLiteral("/klang.wav"), sineWav(520, 3)) && ok;
#ifdef LUMASHOW_GST_LAUNCH
    ok = backgroundSound(out) && ok;
#endif
    for (const QString& name : {QStringLiteral("archiv.txt"), QStringLiteral("script.txt")})
        ok = convertText(source + QLatin1Char('/') + name, out + QLatin1Char('/') + name) && ok;
    if (!ok) {
        std::fprintf(stderr, "lumashow-makescriptshow: could not write the show into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
