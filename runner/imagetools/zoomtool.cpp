/*
 * Enlarges the page's picture and hands it to the stage; the caller owns the zoom factor, and the
 * tool remembers only the last decoded file. After the guards, zoom() either scales the named or
 * shown picture for the media panel (question show) or scales the file's own pixels.
 */
#include "runner/imagetools/zoomtool.h"

#include "system/jpegdecoder.h"

#include <QFileInfo>

#include <cmath>

namespace runner::imagetools {

QImage ZoomTool::scaledBy(const QImage& source, double factor) {
    if (source.isNull()) return {};
    // A side never drops below one pixel: 3 pixels at 0.1 round to 0, which would make scaled()
    // return a null image.
    const int w = std::max(1, int(std::lround(source.width() * factor)));
    const int h = std::max(1, int(std::lround(source.height() * factor)));
    return source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

QImage ZoomTool::ownSizePicture(const QString& path) {
    // The page build may have decoded the picture smaller; a zoom starts from its own size.
    if (path != m_decodedPath) {
        // Repeated zooms on one page decode the file once. A failed decode is remembered too, as a
        // null image, until another path is asked for.
        platform::JpegDecoder decoder;
        m_decoded = decoder.decodeFile(path);
        m_decodedPath = path;
    }
    return m_decoded;
}

bool ZoomTool::zoom(const ZoomContext& c, double& zoomFactor) {
    if (c.slideshowOn || c.titlePage || c.fileMissing || c.externalPage || c.graphicClickPage) return false;
    if (c.pageName.trimmed().toLower() == QStringLiteral("backgraph.jpg")) return false;
    if (c.picturePath.isEmpty() || !QFileInfo(c.picturePath).isFile()) return false;

    if (c.askShow) {
        if (c.plotterShown) return false;
        zoomFactor += 0.2;
        // From 1.0 the first call gives 1.2 and passes, with 1e-9 left for rounding. A QUADRIX
        // page keeps 1.2, so the next call reaches 1.4 and shows nothing new; other pages are
        // reset to 1.0 below and show 1.2 again.
        if (zoomFactor > 1.2 + 1e-9) return true; // a QUADRIX script page zooms once
        const QImage& base = c.rememberedNamedPicture.isNull() ? c.pagePicture : c.rememberedNamedPicture;
        const QImage shown = scaledBy(base, zoomFactor);
        if (!shown.isNull()) m_stage.showMediaPicture(shown, shown.size() + QSize(20, 20));
        if (!c.quadrixScriptPage) zoomFactor = 1.0;
        return true;
    }

    const QImage own = ownSizePicture(c.picturePath);
    if (own.isNull()) return false;
    // Raised only after the picture was decoded, so a failure leaves the factor as undo() expects
    // it.
    zoomFactor += 0.1;
    m_stage.showUnfitted(scaledBy(own, zoomFactor));
    return true;
}

bool ZoomTool::undo(double& zoomFactor) {
    if (zoomFactor == 1.0) return false;
    zoomFactor = 1.0;
    m_stage.fitAgain();
    return true;
}

} // namespace runner::imagetools
