#pragma once
// [Z] on a picture page and [W] undoing it. In a picture show every [Z]
// adds 0.1 to the zoom factor and shows the page's picture at that multiple
// of its own size, unfitted and scrolled to the middle. In a question show a
// [Z] shows the picture 1.2 times as large in the media picture panel.

#include <QImage>
#include <QSize>
#include <QString>

namespace runner::imagetools {

class ZoomStage {
public:
    virtual ~ZoomStage() = default;
    // Image1 at its own size: centred, scroll bars when larger than the
    // window, both scroll positions in the middle of their ranges.
    virtual void showUnfitted(const QImage& picture) = 0;
    // The media picture panel (Image5) with the picture, the panel `panel` large.
    virtual void showMediaPicture(const QImage& picture, QSize panel) = 0;
    // [W]: the page picture fitted to the window again.
    virtual void fitAgain() = 0;
};

struct ZoomContext {
    bool slideshowOn = false;
    bool titlePage = false;
    bool fileMissing = false;
    bool externalPage = false; // media or document page
    bool graphicClickPage = false;
    QString pageName;    // "backgraph.jpg" is never zoomed
    QString picturePath; // the page's picture file; must exist
    // Question shows.
    bool askShow = false;
    bool plotterShown = false;
    bool quadrixScriptPage = false;
    QImage rememberedNamedPicture; // the picture a question page named, when there is one
    QImage pagePicture;            // the page picture as shown
};

class ZoomTool {
public:
    explicit ZoomTool(ZoomStage& stage) : m_stage(stage) {}

    // [Z]; false when a guard held it back. `zoomFactor` is the page's.
    bool zoom(const ZoomContext& context, double& zoomFactor);
    // [W] on a zoomed picture; false when it was not zoomed.
    bool undo(double& zoomFactor);

    // The picture `source` at `factor` times its own size.
    static QImage scaledBy(const QImage& source, double factor);

private:
    QImage ownSizePicture(const QString& path);

    ZoomStage& m_stage;
    QString m_decodedPath;
    QImage m_decoded;
};

} // namespace runner::imagetools
