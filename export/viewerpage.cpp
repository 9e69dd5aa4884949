/*
 * Draws one page into an image from what the display's stage says is visible. viewerPage paints
 * picture, page text and subtitle in that order, each over the one before; paintDocumentPage then
 * lays a text document over the picture's place. Both send their text through paintPageText, so
 * box, frame and inset come out alike.
 */
#include "export/viewerpage.h"

#include "richtext/rtfreader.h"
#include "runner/screenlayout.h"
#include "system/textfile.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPainter>
#include <QTextDocument>

namespace showexport {
namespace {

// The text box frame of the window's page text, on each side.
constexpr int kTextFrame = 1;

} // namespace

// The ground fills the whole box, so the frame is just an edge of one pixel in the ground's
// colour. The document's margin and width are changed and stay so after the call.
void paintPageText(QPainter& p, QTextDocument& document, const QRect& box, const QColor& ground, int inset) {
    p.save();
    p.fillRect(box, ground);
    p.setClipRect(box);
    p.translate(box.topLeft() + QPoint(kTextFrame, kTextFrame));
    document.setDocumentMargin(inset);
    document.setTextWidth(box.width() - 2 * kTextFrame);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The painter has been moved to the text's origin, so this clip counts from there, while
    // setClipRect above was given page coordinates.
    context.clip = QRectF(0, 0, box.width(), box.height());
    document.documentLayout()->draw(&p, context);
    p.restore();
}

QRect subtitleRect(const platform::ScreenInfo& screen, int subtitleWidth) {
    // The panel's design place (112, 640, 800 x 40) scaled as the window scales it;
    // its width follows the subtitle.
    const double g = runner::mainWindowScale(screen).geometry;
    // The subtitle's width is taken unscaled and is at least 40: 25 gives 40, 300 stays 300.
    return QRect(runner::scaled(112, g), runner::scaled(640, g), qMax(40, subtitleWidth),
                 runner::scaled(40, g));
}

QImage viewerPage(const runner::StageView& stage, QTextDocument& overlay,
                  const platform::ScreenInfo& screen) {
    QImage page(screen.width, screen.height, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter p(&page);
    if (stage.pictureVisible && !stage.picture.isNull()) {
        QPoint at = stage.picturePos;
        // A 1600 x 1200 picture on a 1280 x 1024 screen goes to (-160, -88). In a direction where
        // the picture fits, qMin keeps it at 0.
        if (stage.scrollBars) {
            // The stage scrolls to the middle of a picture larger than the screen.
            at = QPoint(qMin(0, (screen.width - stage.picture.width()) / 2),
                        qMin(0, (screen.height - stage.picture.height()) / 2));
        }
        p.drawImage(at, stage.picture);
    }
    if (stage.overlayVisible)
        paintPageText(p, overlay, stage.overlayRect, stage.overlayColour, stage.overlayInset);
    if (stage.subtitleVisible) {
        const QRect box = subtitleRect(screen, stage.subtitleWidth);
        p.fillRect(box, Qt::gray);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(19 * runner::mainWindowScale(screen).font);
        p.setFont(font);
        p.setPen(Qt::yellow);
        p.drawText(box, Qt::AlignCenter, stage.subtitle);
    }
    return page;
}

// All checks and the reading come before the painter is opened, so a false result leaves the page
// untouched.
bool paintDocumentPage(QImage& page, const runner::StageView& stage, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (path.isEmpty() || (suffix != QLatin1String("txt") && suffix != QLatin1String("rtf"))) return false;
    QTextDocument document;
    if (suffix == QLatin1String("rtf")) {
        if (!richtext::readRtfFile(path, document)) return false;
    } else {
        QFont font(QStringLiteral("Arial"));
        // Plain text brings no font of its own, so it gets one here.
        font.setPointSize(14);
        document.setDefaultFont(font);
        document.setPlainText(platform::readTextFileAnyEncoding(path));
    }
    QPainter p(&page);
    paintPageText(p, document, QRect(stage.picturePos, stage.picture.size()), Qt::white, 10);
    return true;
}

} // namespace showexport
