// Makes the folder of the media demo show: four pictures of 1280 x 960, each
// of one colour with its name, two sounds written as WAV (sine tones) and
// encoded to MP3, and a three-second test-pattern video, both by GStreamer's
// gst-launch-1.0; the archive converted to Windows-1252 with CR LF.
//   lumashow-makemediashow SOURCEFOLDER OUTFOLDER

#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <cmath>
#include <cstdio>

namespace {

QImage picture(const QColor& colour, const QString& caption) {
    QImage image(1280, 960, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 60, QFont::Bold));
    p.drawText(QRect(0, 60, 1280, 160), Qt::AlignCenter, caption);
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

bool gst(const QStringList& pipeline) {
    QProcess p;
    p.start(QStringLiteral(LUMASHOW_GST_LAUNCH), QStringList{QStringLiteral("-q")} + pipeline);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "lumashow-makemediashow: gst-launch-1.0 failed: %s\n",
                     p.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool mp3(const QString& out, const QString& name, double hertz, double seconds) {
    const QString wavPath = out + QStringLiteral("/") + name + QStringLiteral(".wav");
    QFile wav(wavPath);
    if (!wav.open(QIODevice::WriteOnly) || wav.write(sineWav(hertz, seconds)) < 0) return false;
    wav.close();
    const bool ok = gst(
        {QStringLiteral("filesrc"), QStringLiteral("location=") + wavPath, QStringLiteral("!"),
         QStringLiteral("wavparse"), QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!"),
         QStringLiteral("lamemp3enc"), QStringLiteral("!"), QStringLiteral("filesink"),
         QStringLiteral("location=") + out + QStringLiteral("/") + name + QStringLiteral(".mp3")});
    QFile::remove(wavPath);
    return ok;
}

bool video(const QString& path) {
    return gst({QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=75"),
                QStringLiteral("pattern=ball"), QStringLiteral("!"),
                QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"), QStringLiteral("!"),
                QStringLiteral("x264enc"), QStringLiteral("!"), QStringLiteral("mp4mux"), QStringLiteral("!"),
                QStringLiteral("filesink"), QStringLiteral("location=") + path});
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumashow-makemediashow SOURCEFOLDER OUTFOLDER\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(out)) return 1;
    platform::JpegDecoder jpeg;
    const bool pictures = jpeg.encodeFile(picture(QColor(200, 30, 30), QStringLiteral("Rot")),
                                          out + QStringLiteral("/bild1.jpg")) &&
                          jpeg.encodeFile(picture(QColor(30, 170, 40), QStringLiteral("Grün")),
                                          out + QStringLiteral("/bild2.jpg")) &&
                          jpeg.encodeFile(picture(QColor(30, 50, 200), QStringLiteral("Blau")),
                                          out + QStringLiteral("/bild3.jpg")) &&
                          jpeg.encodeFile(picture(QColor(230, 200, 40), QStringLiteral("Gelb")),
                                          out + QStringLiteral("/bild4.jpg"));
    const bool sounds =
        mp3(out, QStringLiteral("backsound"), 330, 6) && mp3(out, QStringLiteral("bild2"), 660, 2);
    const bool film = video(out + QStringLiteral("/film.mp4"));
    const bool texts = platform::writeCp1252Lines(
        out + QStringLiteral("/archiv.txt"), platform::splitLines([&] {
            QFile in(source + QStringLiteral("/archiv.txt"));
            return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
        }()));
    if (!pictures || !sounds || !film || !texts) {
        std::fprintf(stderr, "lumashow-makemediashow: could not write the show into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
