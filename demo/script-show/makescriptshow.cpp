// Makes the folder of the script demo show: seven pictures of 960 x 720 (they
// stand unfitted in the middle of a 1024 x 768 screen, so the Xvfb test knows
// where every directive draws), the picture "pip" inserts (black is
// transparent there), the sound "sc" switches to as a WAV (a sine tone), and,
// when GStreamer's command-line tool is there, a background sound encoded to
// MP3; archiv.txt and script.txt converted to Windows-1252 with CR LF.
//   lumashow-makescriptshow SOURCEFOLDER OUTFOLDER

#include "demo/demosupport.h"

#include <QImage>
#include <QPainter>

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

#ifdef LUMASHOW_GST_LAUNCH
bool backgroundSound(const demo::ShowFolders& show) {
    return demo::encodeMp3(QStringLiteral(LUMASHOW_GST_LAUNCH), demo::sineWav(330, 6),
                           show.out(QStringLiteral("backsound.mp3")));
}
#endif

} // namespace

int main(int argc, char** argv) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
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
            ok = demo::saveJpeg(image, show.out(name)) && ok;
        ok = demo::writeBytes(show.out(QStringLiteral("klang.wav")), demo::sineWav(520, 3)) && ok;
#ifdef LUMASHOW_GST_LAUNCH
        ok = backgroundSound(show) && ok;
#endif
        return demo::convertTexts(show, {QStringLiteral("archiv.txt"), QStringLiteral("script.txt")}) && ok;
    });
}
