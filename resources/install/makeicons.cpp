// Renders the program icon (lumashow.svg) into the PNG sizes of the icon theme.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Exit code 2 means too few arguments, 1 an unreadable SVG or an image that could not be saved, 0
// success. The first failure ends the run; PNGs saved before it stay.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: makeicons ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        // Text that is no number becomes 0; the null image of that size cannot be saved, so the
        // run ends with 1.
        const int size = QByteArray(argv[i]).toInt();
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (!icon.save(out + QStringLiteral("/lumashow-") + QString::number(size) + QStringLiteral(".png")))
            return 1;
    }
    return 0;
}
