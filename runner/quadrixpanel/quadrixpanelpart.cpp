#include "runner/quadrixpanel/quadrixpanelpart.h"

#include "expression/variabletable.h"
#include "quadrix/drawingsurface.h"
#include "runner/pagedisplay.h"
#include "runner/picturefit.h"
#include "runner/quadrixpanel/paneltexts.h"
#include "runner/testmode/gaptext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace runner {
namespace {

QImage whitePicture(QSize size) {
    QImage picture(size.isValid() && !size.isEmpty() ? size : QSize(1, 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

} // namespace

// The QUADRIX help of Memo7, compiled in with the command list of the docs.
QStringList quadrixHelpLines() {
    QFile file(QStringLiteral(":/quadrixhelp/quadrix-befehle.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The list is written for the docs: the viewer sees its text without the marks of the heading and the
    // table block.
    QStringList lines;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) continue;
        if (line.startsWith(QLatin1String("# "))) line.remove(0, 2);
        lines.append(line);
    }
    return lines;
}

QuadrixPanelPart::QuadrixPanelPart(ShowState& state, ShowContent& content, platform::Dialogs& dialogs,
                                   platform::ScreenInfo screen, QuadrixPanelWidgets widgets,
                                   QuadrixPanelShow show)
    : m_state(state), m_content(content), m_dialogs(dialogs), m_screen(screen), m_w(std::move(widgets)),
      m_show(std::move(show)), m_plotter(dialogs, expression::variables()) {
    m_w.graphic->installEventFilter(this);
    m_w.overlay->viewport()->installEventFilter(this);
    m_w.help->setPlainText(quadrixHelpLines().join(QLatin1Char('\n')));
}

QuadrixPanelPart::~QuadrixPanelPart() {
    if (m_connected) quadrixpanel::disconnectShowGraphic(quadrix::DrawingSurface::of(m_connected->workArea));
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    // The show runner gives RichEdit2 a document of its own before the page display goes.
}

quadrix::Session* QuadrixPanelPart::session() {
    quadrix::Session* s = m_show.session ? m_show.session() : nullptr;
    if (s && s != m_connected) {
        if (m_connected)
            quadrixpanel::disconnectShowGraphic(quadrix::DrawingSurface::of(m_connected->workArea));
        quadrixpanel::connectShowGraphic(quadrix::DrawingSurface::of(s->workArea), *this);
        m_connected = s;
        m_panel = std::make_unique<quadrixpanel::QuadrixPanel>(*s, *this);
        m_panel->setHelpLines(quadrixHelpLines());
        m_panel->files().panelFolder = m_state.run.panelFolder;
    }
    return s;
}

// --- question pages ---

void QuadrixPanelPart::buildQuestionPage() {
    // Each question page decides afresh whether it is a panel: the editor of
    // a "$" page ends with its page.
    if (m_panelActive) endPanel();
    m_state.page.quadrixPanel = false;
    StageView& stage = m_show.stage();
    QTextDocument& overlay = m_show.overlayDocument();
    setQuestionStage(stage, m_screen);
    if (m_state.show.firstQuestionPage) {
        m_state.show.firstQuestionPage = false;
        const quadrixpanel::QuestionPanelPlaces places = quadrixpanel::placeQuestionPanels(
            stage.overlayRect, m_w.testPanel->size(), m_w.mediaPanel->size(), m_screen.width);
        m_w.testPanel->move(places.testPanel);
        m_w.mediaPanel->move(places.mediaPanel);
        m_mediaPanelPlace = places.mediaPanel;
        m_testPanelPlace = QRect(places.testPanel, m_w.testPanel->size());
    }
    stage.overlayRect = quadrixpanel::overlayBesideTestPanel(stage.overlayRect, m_testPanelPlace);

    quadrix::Session* s = session();
    if (!s) {
        quadrixpanel::copyQuestionSection(m_content.askText, m_state.page.quadrixPageCounter, overlay);
        return;
    }
    // The gaps are laid out at the overlay's width. The overlay takes its place
    // now: laid out again while the page is built (a larger question text
    // needs scroll bars in the old, small box), the text would wrap at the old
    // width and the gap fields would lie far below their gaps.
    m_w.overlay->setGeometry(stage.overlayRect);
    overlay.setTextWidth(stage.overlayRect.width() - 2 * stage.overlayInset);
    // The page's script may stop at boxes: they show the figure as drawn so far.
    QCoreApplication::instance()->installEventFilter(this);
    const quadrixpanel::QuestionPageState page = quadrixpanel::buildQuestionPage(
        m_content.askText, m_state.page.quadrixPageCounter, m_state.show.pageIndex + 1,
        m_content.files.folder(), overlay, *s, *this);
    if (!m_panelActive) QCoreApplication::instance()->removeEventFilter(this);
    m_state.page.backAllowed = page.backAllowed;
    m_state.show.examMode = m_state.show.examMode || page.examMode;
    m_state.page.quadrixScriptPage = page.quadrixScriptPage;
    m_state.page.quadrixResultPage = page.quadrixResultPage;
    m_w.overlay->setReadOnly(page.readOnly);
    // The step then copies the page picture into the media picture panel; a
    // page whose script drew shows the script's figure instead (afterStage).
    m_scriptDrawing = page.quadrixScriptPage && !page.script.isEmpty();
}

void QuadrixPanelPart::clearAnswerList() {
    m_w.answerList->clear();
}

void QuadrixPanelPart::prepareGapTest(bool quadrixScriptPage, bool quadrixResultPage) {
    m_state.page.quadrixScriptPage = quadrixScriptPage;
    m_state.page.quadrixResultPage = quadrixResultPage;
    if (m_show.searchGaps) m_show.searchGaps();
}

void QuadrixPanelPart::hideQuestionPanels() {
    m_w.testPanel->hide();
    m_w.mediaPanel->hide();
}

// --- help ---

void QuadrixPanelPart::showQuadrixKeyHelp() {
    m_dialogs.message(quadrixpanel::keyHelpText());
}

void QuadrixPanelPart::hideQuadrixHelp() {
    m_w.help->hide();
    if (m_panel) m_panel->view().helpVisible = false;
}

void QuadrixPanelPart::setGraphicsFontLarge(bool large) {
    quadrix::Session* s = session();
    if (!s) return;
    quadrix::DrawingState& drawing = quadrix::DrawingSurface::of(s->workArea).state();
    drawing.largeScreenHeight = large ? 512 : 1024;
    drawing.largeScreenFontStep = large ? 4 : 2;
}

// --- the panel ---

void QuadrixPanelPart::afterStage() {
    QTextDocument& overlay = m_show.overlayDocument();
    if (m_scriptDrawing) {
        m_scriptDrawing = false;
        if (m_state.page.quadrixPage && m_state.page.quadrixScriptPage) showDrawnPicture();
    }
    if (m_state.page.quadrixPage) {
        // The stage brings the overlay to the front; the test panel and the
        // picture stand beside and over its right edge.
        if (m_w.testPanel->isVisible()) m_w.testPanel->raise();
        if (m_w.mediaPanel->isVisible()) {
            m_w.mediaPanel->raise();
            keepFieldsUncovered();
        }
        // Placed beside the overlay, the test panel reaches down over the
        // navigator's page counter and [G]; the navigator is the way out and stays in front.
        raiseNavigator();
    }
    // The panel belongs to the overlay text it was started on: a new page, a
    // text loaded again or a hidden overlay ends it, and its flag with it.
    if (m_panelActive && (!m_state.page.quadrixPanel || m_overlayReloaded || !m_show.stage().overlayVisible))
        endPanel();
    if (m_panelActive || !m_show.stage().overlayVisible) return;
    const bool marked = testmode::readMarkers(overlay.toPlainText()).quadrixPanel;
    if (marked || m_state.page.quadrixPanel) startPanel(marked);
}

void QuadrixPanelPart::keepFieldsUncovered() {
    // The answer fields lie on the text; a figure over the text's right part
    // must not hide one: it moves down below the fields, as far as the screen lets it.
    QWidget* window = m_w.mediaPanel->parentWidget();
    QRect panel = m_w.mediaPanel->geometry();
    const int lowestTop = std::max(0, m_screen.height - panel.height());
    for (QLineEdit* field : m_w.gapFields) {
        if (!field->isVisible()) continue;
        const QRect onWindow(field->mapTo(window, QPoint(0, 0)), field->size());
        // Fields in text order: each one the figure would cover pushes it further down.
        if (onWindow.intersects(panel)) panel.moveTop(std::min(onWindow.bottom() + 10, lowestTop));
    }
    if (panel.top() == m_w.mediaPanel->y()) return;
    m_w.mediaPanel->move(panel.topLeft());
}

void QuadrixPanelPart::raiseNavigator() {
    QWidget* window = m_w.mediaPanel->parentWidget();
    if (QWidget* navigator =
            window->findChild<QWidget*>(QStringLiteral("Panel1"), Qt::FindDirectChildrenOnly))
        if (navigator->isVisible()) navigator->raise();
}

void QuadrixPanelPart::startPanel(bool removeMarkerLine) {
    if (!session()) return;
    QTextDocument& overlay = m_show.overlayDocument();
    if (removeMarkerLine) {
        QTextCursor first(&overlay);
        first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        first.removeSelectedText();
    }
    m_state.page.quadrixPanel = true;
    m_panelActive = true;
    m_overlayReloaded = false;
    m_reloadWatch =
        connect(&overlay, &QTextDocument::contentsChanged, this, [this] { m_overlayReloaded = true; });
    m_panelDrew = false;
    m_panel->startPage(overlay.toPlainText());
    m_mediaPanelPlace = m_w.mediaPanel->pos();
    m_w.overlay->setDocument(&m_panel->document());
    m_w.overlay->setReadOnly(false);
    // The window sees every key first; the panel's keys on the panel are the panel's alone.
    QCoreApplication::instance()->installEventFilter(this);
    applyView();
}

void QuadrixPanelPart::endPanel() {
    m_panelActive = false;
    m_state.page.quadrixPanel = false;
    m_state.page.quadrixPanelRestorePending = false;
    disconnect(m_reloadWatch);
    QCoreApplication::instance()->removeEventFilter(this);
    m_w.overlay->setDocument(&m_show.overlayDocument());
    m_w.overlay->setReadOnly(true);
    m_w.help->hide();
}

bool QuadrixPanelPart::panelKey(int key, Qt::KeyboardModifiers modifiers) const {
    if (modifiers & Qt::ControlModifier) return false;
    if (key == Qt::Key_F11) return true;
    return !(modifiers & Qt::ShiftModifier) && key >= Qt::Key_F1 && key <= Qt::Key_F11;
}

void QuadrixPanelPart::restoreQuadrixPanel() {
    if (!m_panel || !m_panel->restore()) return;
    m_w.mediaPanel->move(m_mediaPanelPlace);
    applyView();
}

void QuadrixPanelPart::applyView() {
    quadrixpanel::PanelView& view = m_panel->view();
    m_state.page.quadrixPanelRestorePending = m_panel->restorePending();
    m_w.overlay->setReadOnly(!view.editable);
    if (!view.panelVisible && m_w.overlay->hasFocus()) {
        // A hidden panel keeps no focus: [W] and the show's keys go to the window.
        m_w.overlay->window()->setFocus();
    }
    m_w.overlay->setVisible(view.panelVisible);
    if (!view.graphicVisible) {
        m_w.mediaPanel->hide();
        if (!view.graphicCentred) m_w.mediaPanel->move(m_mediaPanelPlace);
    } else if (m_panelDrew && m_w.mediaPanel->isVisible()) {
        // The drawing goes on after the last MirrorToShow: show where the run
        // left it. Before the panel drew, the picture is the page's own.
        showDrawnPicture();
    }
    if (view.helpVisible) {
        m_w.help->raise();
        m_w.help->show();
    } else {
        m_w.help->hide();
    }
    QTextCursor caret(m_panel->document().findBlockByNumber(view.caretLine));
    if (!caret.isNull()) m_w.overlay->setTextCursor(caret);
    if (view.focusRequested && view.panelVisible) {
        view.focusRequested = false;
        m_w.overlay->setFocus();
    }
}

// --- the graphic ---

void QuadrixPanelPart::clearGraphic() {
    m_w.graphic->setPixmap(QPixmap::fromImage(whitePicture(m_w.graphic->size())));
}

void QuadrixPanelPart::clearGapFields() {
    for (QLineEdit* field : m_w.gapFields) {
        field->clear();
        field->hide();
    }
}

// F4 brings back what the graphic showed: this page's drawing, or the page's picture before it drew.
void QuadrixPanelPart::showGraphicAgain() {
    if (m_panelDrew) {
        showDrawnPicture();
        return;
    }
    m_w.mediaPanel->raise();
    m_w.mediaPanel->show();
}

void QuadrixPanelPart::viewChanged() {
    applyView();
    showDrawnPicture();
}

void QuadrixPanelPart::showDrawnPicture() {
    if (!m_connected) return;
    const QImage& drawn = quadrix::DrawingSurface::of(m_connected->workArea).showGraphic();
    if (!drawn.isNull()) showPicture(drawn);
}

void QuadrixPanelPart::placePicture(const QImage& picture) {
    m_w.graphic->setPixmap(QPixmap::fromImage(picture));
    m_w.graphic->setGeometry(10, 10, picture.width(), picture.height());
    m_w.mediaPanel->resize(picture.width() + 20, picture.height() + 20);
    // Placed for the smaller page picture, the panel may reach past the screen's edge.
    QPoint at = m_w.mediaPanel->pos();
    at.setX(std::max(0, std::min(at.x(), m_screen.width - m_w.mediaPanel->width())));
    at.setY(std::max(0, std::min(at.y(), m_screen.height - m_w.mediaPanel->height())));
    m_w.mediaPanel->move(at);
}

void QuadrixPanelPart::showPicture(const QImage& picture) {
    if (m_panelActive) {
        // A run shows its drawing even when F2, F3, F7, F8 or [W] hid the graphic before.
        m_panelDrew = true;
        if (m_panel) m_panel->view().graphicVisible = true;
    }
    placePicture(picture);
    m_drawnKey = m_w.graphic->pixmap().cacheKey();
    if (m_panel && m_panelActive && m_panel->view().graphicCentred) {
        const QRect overlay = m_show.stage().overlayRect;
        m_w.mediaPanel->move((m_screen.width - m_w.mediaPanel->width()) / 2, overlay.top() + 20);
    }
    m_w.mediaPanel->raise();
    m_w.mediaPanel->show();
    // A running script shows its drawing as it goes.
    m_w.mediaPanel->repaint();
}

void QuadrixPanelPart::refreshDrawing() {
    // Lines drawn since the last mirror are on the show's picture already;
    // only when Image5 still shows this drawing and not the page's picture.
    if (!m_connected || !m_w.mediaPanel->isVisible() || m_w.graphic->pixmap().cacheKey() != m_drawnKey)
        return;
    const QImage& drawn = quadrix::DrawingSurface::of(m_connected->workArea).showGraphic();
    if (drawn.isNull()) return;
    placePicture(drawn);
    m_drawnKey = m_w.graphic->pixmap().cacheKey();
    m_w.mediaPanel->repaint();
}

QString QuadrixPanelPart::coordinateText(int x, int y) {
    const QSize size = m_w.graphic->size();
    if (m_state.page.plotterActive)
        return quadrixpanel::graphicCoordinateText(m_plotter.range(), size.width(), size.height(), x, y);
    if (!m_state.page.quadrixPanel && !m_state.page.quadrixScriptPage) return {};
    quadrix::Session* s = session();
    if (!s) return {};
    const double r = quadrix::DrawingSurface::of(s->workArea).state().halfWidth;
    return quadrixpanel::graphicCoordinateText(r, size.width(), size.height(), x, y);
}

void QuadrixPanelPart::plotterClick(const QString& line) {
    if (!line.contains(QRegularExpression(QStringLiteral("<.*>")))) return;
    QSize size = m_w.mediaPanel->size() - QSize(20, 20);
    if (size.width() < 200 || size.height() < 200) size = QSize(400, 400);
    m_plotter.setPictureSize(size);
    if (m_plotter.plotFunction(line, m_state.page.quadrixPanel) !=
        quadrixpanel::FunctionPlotter::Outcome::Drawn)
        return;
    m_state.page.plotterActive = m_plotter.plotterActive();
    placePicture(m_plotter.picture());
    m_w.mediaPanel->raise();
    m_w.mediaPanel->show();
}

bool QuadrixPanelPart::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && m_panelActive && watched == m_w.overlay) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!panelKey(key->key(), key->modifiers())) return false;
        if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
            m_panel->view().caretLine = m_w.overlay->textCursor().blockNumber();
            const bool graphicWasVisible = m_panel->view().graphicVisible;
            m_panel->keyUp(key->key(), key->modifiers());
            applyView();
            if (!graphicWasVisible && m_panel->view().graphicVisible) showGraphicAgain();
        }
        return true;
    }
    if (type == QEvent::Show && m_connected && m_connected->state.scriptRunning && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && watched != m_w.graphic->window()) {
        // A pause, input or selection box of the running script.
        refreshDrawing();
        return false;
    }
    if (type == QEvent::MouseButtonPress && watched == m_w.graphic) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) return false;
        const QPoint at = mouse->position().toPoint();
        const QString text = coordinateText(at.x(), at.y());
        if (!text.isEmpty()) m_dialogs.message(text);
        return !text.isEmpty();
    }
    if (type == QEvent::MouseButtonRelease && watched == m_w.overlay->viewport() && !m_panelActive) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        if (!m_show.overlayDocument().toPlainText().contains(QStringLiteral("§"))) return false;
        plotterClick(m_w.overlay->cursorForPosition(mouse->position().toPoint()).block().text());
        return false;
    }
    return false;
}

} // namespace runner
