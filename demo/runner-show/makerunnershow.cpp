// Makes the folder of the runner demo show, a geography lesson in three
// maps: the North Sea coast, the Atlantic Ocean and the Sahara, each drawn at
// 1600 x 1200 (larger than a 1024 x 768 screen, so they are fitted). Each map
// keeps one colour over its middle and lower left (land, ocean, sand) and the
// coast map its Baltic Sea at the upper right, which the Xvfb test looks at.
// The texts are converted from UTF-8 to the show's Windows-1252 with CR LF
// (RTF files are copied as they are).
//   lumashow-makerunnershow SOURCEFOLDER OUTFOLDER

#include "demo/demosupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <initializer_list>
#include <utility>

namespace {

const QColor land(40, 160, 40);
const QColor shallowSea(150, 200, 250);
const QColor ocean(20, 40, 170);
const QColor sand(220, 180, 90);
const QColor river(60, 110, 220);

QPolygonF polygon(std::initializer_list<std::pair<double, double>> points) {
    QPolygonF result;
    for (const auto& [x, y] : points)
        result << QPointF(x, y);
    return result;
}

void fillShape(QPainter& p, const QPolygonF& shape, const QColor& colour) {
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(130), 4));
    p.setBrush(colour);
    p.drawPath(path);
}

void label(QPainter& p, double x, double y, const QString& text, int size = 34,
           const QColor& colour = Qt::black, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"), size, QFont::Bold);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(x, y), text);
}

// A city dot with its name to the right, or to the left near the right edge.
void city(QPainter& p, double x, double y, const QString& name, bool nameLeft = false) {
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(x, y), 14, 14);
    const QFont font(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    const double width = QFontMetricsF(font).horizontalAdvance(name);
    label(p, nameLeft ? x - 24 - width : x + 24, y + 12, name, 30, Qt::white);
}

void riverLine(QPainter& p, const QPolygonF& course) {
    p.setPen(QPen(river, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(course);
}

// The heading of a map in a white box at the top left, a north arrow and a scale bar.
void mapFrame(QPainter& p, const QString& heading, const QString& scale) {
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(40, 36, 760, 110), 18, 18);
    label(p, 70, 112, heading, 46);
    const QPointF n(1500, 250);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    p.drawPolygon(
        polygon({{n.x(), n.y() - 80}, {n.x() + 30, n.y() + 20}, {n.x(), n.y()}, {n.x() - 30, n.y() + 20}}));
    label(p, n.x() - 16, n.y() + 70, QStringLiteral("N"), 36);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1150, 1110, 200, 22));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(1150, 1110, 100, 22));
    label(p, 1365, 1134, scale, 28, Qt::black);
}

QImage coastMap() {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(shallowSea);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The mainland with the Jutland peninsula between North Sea and Baltic Sea.
    fillShape(p, polygon({{0, 520},    {180, 500},   {330, 540},  {520, 520},  {640, 560},  {760, 600},
                          {820, 540},  {900, 470},   {960, 380},  {990, 250},  {1010, 120}, {1040, 0},
                          {1260, 0},   {1250, 140},  {1230, 300}, {1270, 420}, {1360, 470}, {1460, 520},
                          {1600, 540}, {1600, 1200}, {0, 1200}}),
              land);
    // The Wadden Sea before the coast and the East Frisian islands on it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 210, 160));
    for (const auto& [x, y] : {std::pair{150.0, 470.0}, {320, 490}, {500, 470}, {660, 505}})
        p.drawEllipse(QPointF(x, y), 95, 24);
    p.setBrush(land);
    for (const auto& [x, y] : {std::pair{150.0, 462.0}, {320, 482}, {500, 462}, {660, 497}})
        p.drawEllipse(QPointF(x, y), 70, 14);
    riverLine(
        p,
        polygon({{780, 590}, {830, 680}, {900, 760}, {1000, 860}, {1080, 960}, {1160, 1080}, {1200, 1200}}));
    riverLine(p, polygon({{560, 530}, {580, 640}, {560, 740}, {600, 860}, {640, 980}, {620, 1200}}));
    label(p, 1010, 860, QStringLiteral("Elbe"), 30, river.darker(150), true);
    label(p, 600, 900, QStringLiteral("Weser"), 30, river.darker(150), true);
    city(p, 930, 700, QStringLiteral("Hamburg"));
    city(p, 600, 760, QStringLiteral("Bremen"));
    city(p, 230, 620, QStringLiteral("Emden"));
    city(p, 1150, 330, QStringLiteral("Kiel"));
    label(p, 230, 300, QStringLiteral("NORDSEE"), 60, QColor(20, 60, 140));
    label(p, 1265, 230, QStringLiteral("OSTSEE"), 36, QColor(20, 60, 140));
    label(p, 300, 430, QStringLiteral("Wattenmeer"), 30, QColor(110, 80, 30), true);
    mapFrame(p, QStringLiteral("Die Nordseeküste"), QStringLiteral("50 km"));
    return image;
}

QImage oceanMap() {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(ocean);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor continent(90, 150, 70);
    fillShape(p, polygon({{0, 160}, {150, 200}, {250, 330}, {220, 470}, {150, 560}, {60, 600}, {0, 600}}),
              continent);
    fillShape(p, polygon({{0, 700}, {120, 690}, {250, 800}, {240, 930}, {150, 1060}, {70, 1200}, {0, 1200}}),
              continent);
    fillShape(
        p,
        polygon({{1600, 170}, {1420, 180}, {1300, 260}, {1330, 380}, {1270, 470}, {1380, 520}, {1600, 500}}),
        continent);
    fillShape(p,
              polygon({{1600, 560},
                       {1330, 560},
                       {1200, 650},
                       {1180, 780},
                       {1280, 900},
                       {1380, 1050},
                       {1450, 1200},
                       {1600, 1200}}),
              continent);
    // The Mid-Atlantic Ridge, the equator and a shipping route.
    p.setPen(QPen(QColor(110, 140, 230), 10, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(polygon({{700, 160}, {760, 350}, {720, 560}, {820, 700}, {780, 900}, {860, 1200}}));
    p.setPen(QPen(QColor(250, 250, 250), 3, Qt::DotLine));
    p.drawLine(QPointF(0, 640), QPointF(1600, 640));
    p.setPen(QPen(QColor(255, 220, 120), 6, Qt::DashDotLine));
    p.drawLine(QPointF(250, 380), QPointF(1280, 360));
    label(p, 10, 420, QStringLiteral("Nord-"), 32, Qt::white);
    label(p, 10, 460, QStringLiteral("amerika"), 32, Qt::white);
    label(p, 10, 900, QStringLiteral("Süd-"), 32, Qt::white);
    label(p, 10, 940, QStringLiteral("amerika"), 32, Qt::white);
    label(p, 1400, 340, QStringLiteral("Europa"), 36, Qt::white);
    label(p, 1400, 800, QStringLiteral("Afrika"), 36, Qt::white);
    label(p, 900, 630, QStringLiteral("Äquator"), 30, Qt::white, true);
    label(p, 780, 300, QStringLiteral("Mittelatlantischer Rücken"), 28, QColor(200, 210, 255), true);
    label(p, 760, 1040, QStringLiteral("ATLANTISCHER OZEAN"), 44, Qt::white);
    mapFrame(p, QStringLiteral("Der Atlantische Ozean"), QStringLiteral("1000 km"));
    return image;
}

QImage desertMap() {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(sand);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The Mediterranean Sea in the north, the Atlantic in the west.
    fillShape(p,
              polygon({{0, 0},
                       {1600, 0},
                       {1600, 300},
                       {1400, 330},
                       {1200, 300},
                       {1000, 380},
                       {820, 330},
                       {650, 260},
                       {420, 270},
                       {250, 220},
                       {120, 260},
                       {0, 250}}),
              shallowSea);
    fillShape(p, polygon({{0, 250}, {60, 260}, {40, 500}, {0, 700}}), shallowSea);
    // Sand seas (ergs), mountains and oases.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 70));
    p.drawEllipse(QPointF(700, 520), 180, 90);
    p.drawEllipse(QPointF(1120, 700), 200, 110);
    p.setBrush(QColor(140, 100, 60));
    p.drawPolygon(polygon({{850, 850}, {930, 730}, {1010, 860}}));
    p.drawPolygon(polygon({{1180, 950}, {1260, 830}, {1340, 960}}));
    label(p, 800, 920, QStringLiteral("Ahaggar"), 28, QColor(90, 60, 30));
    label(p, 1190, 1010, QStringLiteral("Tibesti"), 28, QColor(90, 60, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 40));
    for (const auto& [x, y] : {std::pair{520.0, 420.0}, {960, 470}, {1300, 560}, {360, 700}})
        p.drawEllipse(QPointF(x, y), 20, 20);
    label(p, 380, 710, QStringLiteral("Oase"), 28, QColor(30, 90, 30), true);
    // The Nile with its green valley.
    p.setPen(QPen(QColor(60, 150, 60), 34, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPolygonF nile = polygon({{1480, 320}, {1470, 500}, {1500, 700}, {1450, 900}, {1480, 1200}});
    p.drawPolyline(nile);
    riverLine(p, nile);
    label(p, 1500, 620, QStringLiteral("Nil"), 32, river.darker(150), true);
    city(p, 1480, 360, QStringLiteral("Kairo"), true);
    label(p, 840, 150, QStringLiteral("MITTELMEER"), 50, QColor(20, 60, 140));
    label(p, 500, 660, QStringLiteral("S A H A R A"), 64, QColor(120, 80, 30));
    mapFrame(p, QStringLiteral("Die Sahara"), QStringLiteral("500 km"));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
        // The title page is drawn from titel.txt; its picture is only a placeholder in the packed show.
        QImage placeholder(1600, 1200, QImage::Format_RGB32);
        placeholder.fill(Qt::black);
        return demo::saveJpeg(placeholder, show.out(QStringLiteral("titel1.jpg"))) &&
               demo::saveJpeg(coastMap(), show.out(QStringLiteral("bild2.jpg"))) &&
               demo::saveJpeg(oceanMap(), show.out(QStringLiteral("bild3.jpg"))) &&
               demo::saveJpeg(desertMap(), show.out(QStringLiteral("bild4.jpg"))) &&
               demo::convertTexts(show, {QStringLiteral("archiv.txt"), QStringLiteral("titel.txt"),
                                         QStringLiteral("bild2.txt")}) &&
               demo::copyFiles(show, {QStringLiteral("text3.rtf"), QStringLiteral("infotext.rtf")});
    });
}
