/*
 * Connects the image tools with the main window and the page display. It puts its own panel in the
 * place of the window's, gathers the current page state into requests for saving, zooming and
 * printing, and carries out what the zoom tool asks to have shown. The panel's logic holds the
 * state: commands change it first and then refresh the widget, while an event filter carries moves
 * and hides of the widget back. The page display is fetched through a function on use, not in the
 * constructor.
 */
#include "runner/imagetools/imagetoolspart.h"

#include "runner/imagetools/panel2.h"
#include "runner/imagetools/qtprinttarget.h"
#include "system/folders.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTextCursor>
#include <QTextEdit>

namespace runner {

QString imageDataFolder() {
    const QString temp = platform::getTempFolder();
    if (temp.isEmpty()) return {};
    const QString folder = temp + QStringLiteral("/ORVDATA");
    // A folder that cannot be provided gives an empty string, just like a missing temporary
    // folder.
    return platform::ensurePrivateFolder(folder) ? folder : QString();
}

ImageToolsPart::ImageToolsPart(ShowState& state, platform::Dialogs& dialogs, const ImageToolsWidgets& widgets,
                               pagescript::PageStage& stage, std::function<PageDisplay&()> display,
                               std::unique_ptr<imagetools::PrintTarget> target)
    : m_state(state), m_w(widgets), m_display(std::move(display)), m_saver(dialogs), m_panel(stage, m_saver),
      m_zoom(*this), m_target(target ? std::move(target)
                                     : std::make_unique<imagetools::QtPrintTarget>(dialogs, widgets.window)),
      m_printer(dialogs, *m_target) {
    // The panel of this part takes the place of the window's Panel2.
    m_panelWidget = new imagetools::Panel2(
        m_panel, [this] { return saveRequest(); }, m_w.window);
    // The old panel's size is read before it is deleted, and the window's own pointer is then
    // redirected, so window code that goes through it reaches the new panel and not a deleted one.
    if (m_w.panel2 && *m_w.panel2) {
        m_panelWidget->resize((*m_w.panel2)->size());
        delete *m_w.panel2;
    }
    if (m_w.panel2) *m_w.panel2 = m_panelWidget;
    // The show's window is black; the panel has a light face with black text.
    QPalette colours = m_panelWidget->palette();
    colours.setColor(QPalette::Window, QColor(240, 240, 240));
    colours.setColor(QPalette::WindowText, Qt::black);
    m_panelWidget->setPalette(colours);
    m_panelWidget->refresh();
    m_panelWidget->installEventFilter(this);
}

ImageToolsPart::~ImageToolsPart() = default;

bool ImageToolsPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panelWidget) {
        // The window drags the panel and hides it on the start screen; the
        // panel's logic follows, so a click or "#" does not undo either.
        if (event->type() == QEvent::Move) m_panel.setPosition(m_panelWidget->pos());
        // A hide that comes from refresh() finds the view already invisible, so only hides from
        // outside change the logic here.
        if (event->type() == QEvent::Hide && m_panel.view().visible) m_panel.hide();
    }
    return QObject::eventFilter(watched, event);
}

void ImageToolsPart::toggleBrightnessPanel() {
    m_panel.toggle();
    m_panelWidget->refresh();
    // Raised only when shown, so that it lies above its sibling widgets.
    if (m_panel.view().visible) m_panelWidget->raise();
}

void ImageToolsPart::hideBrightnessPanel() {
    m_panel.hide();
    m_panelWidget->refresh();
}

imagetools::SaveRequest ImageToolsPart::saveRequest() const {
    imagetools::SaveRequest request;
    PageDisplay& display = m_display();
    // Only a picture page has a picture file to write over.
    request.showRunning = m_state.show.showRunning && display.currentKind() == PageKind::Picture &&
                          !display.currentFileMissing();
    request.pictureName = display.currentName();
    request.showFolder = m_state.run.showFolder;
    // A folder set through setDataFolder() wins; otherwise the default one is looked up, and made
    // if need be, for each request.
    request.dataFolder = m_dataFolder.isEmpty() ? imageDataFolder() : m_dataFolder;
    return request;
}

void ImageToolsPart::zoom() {
    PageDisplay& display = m_display();
    imagetools::ZoomContext c;
    c.slideshowOn = m_state.show.slideshowOn;
    c.titlePage = display.currentIsTitle();
    c.fileMissing = display.currentFileMissing();
    c.externalPage = m_state.page.externalPage;
    c.graphicClickPage = m_state.page.graphicClickPage;
    c.pageName = display.currentName();
    c.picturePath = display.currentPicturePath();
    c.askShow = m_state.show.askShow();
    c.plotterShown = m_state.page.plotterActive;
    c.quadrixScriptPage = m_state.page.quadrixScriptPage;
    // Only a question show takes its source from the media panel; when that is hidden or empty,
    // the page's work picture is used.
    const QImage panel = c.askShow ? panelPictureAsShown() : QImage();
    c.pagePicture = panel.isNull() ? display.stage().workPicture : panel;
    m_zoom.zoom(c, m_state.page.zoomFactor);
}

// Returns the picture to enlarge, not the enlargement on view. A page's pixmap has a key other
// than the one noted by the last zoom, so it is copied into m_panelPicture. After a zoom the keys
// match and the kept copy is returned, so repeated zooms don't pile up. The null check covers a
// zoom that was shown before any picture was kept.
QImage ImageToolsPart::panelPictureAsShown() {
    if (!m_w.picturePanel || !m_w.image5 || m_w.picturePanel->isHidden()) return {};
    const QPixmap shown = m_w.image5->pixmap();
    if (shown.isNull()) return {};
    // A picture the page (or a named picture) put there since the last [Z].
    if (shown.cacheKey() != m_zoomedPixmapKey || m_panelPicture.isNull()) m_panelPicture = shown.toImage();
    return m_panelPicture;
}

void ImageToolsPart::showUnfitted(const QImage& picture) {
    StageView& stage = m_display().stage();
    // Only the shown picture is replaced; workPicture, from which zoom() reads, keeps its content.
    stage.picture = picture;
    stage.pictureVisible = true;
    stage.scrollBars = true; // as needed, both in the middle
}

void ImageToolsPart::showMediaPicture(const QImage& picture, QSize panel) {
    if (!m_w.picturePanel || !m_w.image5) return;
    m_w.image5->setPixmap(QPixmap::fromImage(picture));
    // The key is taken after setPixmap(), from the label itself, because panelPictureAsShown()
    // compares it with the label's pixmap later.
    m_zoomedPixmapKey = m_w.image5->pixmap().cacheKey();
    m_w.image5->setGeometry(10, 10, picture.width(), picture.height());
    m_w.picturePanel->resize(panel);
    m_w.picturePanel->raise();
    m_w.picturePanel->show();
    m_state.page.mediaPictureShown = true;
}

void ImageToolsPart::fitAgain() {
    m_display().restoreFit();
}

// Collects a snapshot for one print run. The overlay is passed as a plain pointer into the page
// display, so the request must not outlive that document.
imagetools::PrintRequest ImageToolsPart::printRequest() const {
    PageDisplay& display = m_display();
    const StageView& stage = display.stage();
    imagetools::PrintRequest r;
    r.chessShow = m_state.show.chessMode;
    r.pictureVisible = stage.pictureVisible;
    r.picture = stage.picture; // as shown, with the drawings and the panel's steps
    r.mediaPictureVisible = m_w.picturePanel && !m_w.picturePanel->isHidden();
    if (r.mediaPictureVisible && m_w.image5) r.mediaScreenCopy = m_w.image5->grab().toImage();
    r.overlayVisible = stage.overlayVisible;
    r.overlay = &display.overlayDocument();
    if (m_w.overlay) {
        r.overlayFont = m_w.overlay->font();
        // Without a selection both ends are equal, which the printer takes as the order to print
        // the whole text, cut at its page marks.
        const QTextCursor cursor = m_w.overlay->textCursor();
        r.selectionStart = cursor.selectionStart();
        r.selectionEnd = cursor.selectionEnd();
    }
    r.overlayAsWhole = m_state.page.gapTextOnPage || m_state.page.plotterActive;
    r.chessMoveListVisible = m_w.chessMoves && !m_w.chessMoves->isHidden();
    return r;
}

void ImageToolsPart::print() {
    imagetools::PrintRequest r = printRequest();
    // The callback is set only when the move list is visible, which also proves the widget exists.
    // It captures this and runs within the print() call below.
    if (r.chessMoveListVisible)
        r.printChessMoves = [this] { m_printer.printWholeText(*m_w.chessMoves->document()); };
    m_printer.print(r);
}

} // namespace runner
