// Makes the folder of the media demo show: four pictures of 1280 x 960, each
// of one colour with its name, two sounds written as WAV (sine tones) and
// encoded to MP3, and a three-second test-pattern video, both by GStreamer's
// gst-launch-1.0; the archive converted to Windows-1252 with CR LF.
//   lumashow-makemediashow SOURCEFOLDER OUTFOLDER

#include "demo/demosupport.h"

#include <QFont>
#include <QImage>
#include <QPainter>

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

bool mp3(const demo::ShowFolders& show, const QString& name, double hertz, double seconds) {
    return demo::encodeMp3(QStringLiteral(LUMASHOW_GST_LAUNCH), demo::sineWav(hertz, seconds),
                           show.out(name + QStringLiteral(".mp3")));
}

bool video(const QString& path) {
    return demo::runGstLaunch(
        QStringLiteral(LUMASHOW_GST_LAUNCH),
        {QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=75"), QStringLiteral("pattern=ball"),
         QStringLiteral("!"), QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"),
         QStringLiteral("!"), QStringLiteral("x264enc"), QStringLiteral("!"), QStringLiteral("mp4mux"),
         QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path});
}

} // namespace

int main(int argc, char** argv) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
        return demo::saveJpeg(picture(QColor(200, 30, 30), QStringLiteral("Rot")),
                              show.out(QStringLiteral("bild1.jpg"))) &&
               demo::saveJpeg(picture(QColor(30, 170, 40), QStringLiteral("Grün")),
                              show.out(QStringLiteral("bild2.jpg"))) &&
               demo::saveJpeg(picture(QColor(30, 50, 200), QStringLiteral("Blau")),
                              show.out(QStringLiteral("bild3.jpg"))) &&
               demo::saveJpeg(picture(QColor(230, 200, 40), QStringLiteral("Gelb")),
                              show.out(QStringLiteral("bild4.jpg"))) &&
               mp3(show, QStringLiteral("backsound"), 330, 6) && mp3(show, QStringLiteral("bild2"), 660, 2) &&
               video(show.out(QStringLiteral("film.mp4"))) &&
               demo::convertTexts(show, {QStringLiteral("archiv.txt")});
    });
}
