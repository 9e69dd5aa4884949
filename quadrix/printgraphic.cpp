// Printing the picture from a pause, selection or input box (F5).

#include "quadrix/scriptrunner.h"

#include <QFont>
#include <QPainter>

namespace quadrix {
namespace {

// The page is laid out in the device units of a 600 dpi A4 printer (the
// picture at (500, 500), 0.6 of the printable width, the caption 150 below
// it) and rendered at half that resolution, which the print port stretches
// onto the real page.
constexpr int kPageWidth = 4960;
constexpr int kPageHeight = 7016;
constexpr int kScale = 2;

QImage pageWithGraphic(const QImage& picture, const QString& caption) {
    QImage page(kPageWidth / kScale, kPageHeight / kScale, QImage::Format_RGB888);
    page.fill(Qt::white);
    QSize size = picture.size().scaled(int(kPageWidth * 0.6), 1 << 20, Qt::KeepAspectRatio);
    if (size.height() > kPageHeight * 0.6)
        size = picture.size().scaled(1 << 20, int(kPageHeight * 0.6), Qt::KeepAspectRatio);
    QPainter painter(&page);
    painter.scale(1.0 / kScale, 1.0 / kScale);
    const QRect target(QPoint(500, 500), size);
    painter.drawImage(target, picture.convertToFormat(QImage::Format_RGB888));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14 * 600 / 72); // 14 points on the 600 dpi page
    painter.setFont(font);
    painter.drawText(QPoint(500, target.bottom() + 150 + font.pixelSize()), caption);
    return page;
}

} // namespace

void PrintGraphic(Session& session) {
    WorkArea& area = session.workArea;
    if (!area.panel3Visible || area.image1.isNull()) return;
    ++session.state.graphicPrintCounter;
    const QString caption = QStringLiteral("Grafik ") + QString::number(session.state.graphicPrintCounter);
    platform::PrintJob job;
    job.title = caption;
    job.lines << caption;
    job.fontPointSize = 14;
    job.picture = pageWithGraphic(area.image1, caption);
    session.dialogs.print(job);
}

} // namespace quadrix
