/*
 * Brings QUADRIX panels, question pages, script figures and function graphs into exported pages.
 * While a page is built, buildQuestionPage may run scripts whose pictures arrive through
 * showPicture; pageBuilt then starts the panel or plots the function lines, and paintOver draws
 * the outcome. The panel and the figure are each stored with the index of their page, and
 * paintOver shows them only on that page. One QUADRIX session, made on first use, serves the whole
 * export.
 */
#include "export/quadrixexport.h"

#include "export/viewerpage.h"
#include "expression/variabletable.h"
#include "quadrix/commanddispatcher.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/scriptedscriptdialogs.h"
#include "quadrix/session.h"
#include "quadrix/workarea.h"
#include "runner/pagedisplay.h"
#include "runner/picturefit.h"
#include "runner/quadrixpanel/functionplotter.h"
#include "runner/quadrixpanel/quadrixpanel.h"
#include "runner/quadrixpanel/questionpage.h"
#include "runner/quadrixpanel/showgraphic.h"
#include "runner/screenlayout.h"
#include "runner/showcontent.h"
#include "runner/showstate.h"
#include "runner/testmode/gaptext.h"
#include "system/scripteddialogs.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <optional>

namespace showexport {
namespace {

class QuadrixExport : public ExportPart,
                      public runner::QuadrixPanelPort,
                      public runner::quadrixpanel::PanelHost,
                      public runner::quadrixpanel::ShowGraphicSink,
                      public runner::quadrixpanel::QuestionGaps {
public:
    // quadrixSession gave the drawing surface this object as its sink. The link is cut here while
    // m_quadrix still exists, as members are destroyed after this body.
    ~QuadrixExport() override {
        if (m_quadrix)
            runner::quadrixpanel::disconnectShowGraphic(quadrix::DrawingSurface::of(m_quadrix->area));
    }

    void providePorts(ExportPorts& ports, ExportSession& session) override {
        ports.quadrixPanel = this;
        // Kept as a pointer, so prepareGapTest reads the test mode port when it needs it; the
        // ports must outlive this part.
        m_ports = &ports;
        m_session = &session;
    }

    void pageBuilt(ExportSession& session) override {
        runner::ShowState& state = session.state();
        const runner::StageView& stage = session.display().stage();
        // The panel belongs to its "$" page: nobody presses [W] during an
        // export, so a page after it is a panel only by its own marker.
        if (m_panelPage != state.show.pageIndex) state.page.quadrixPanel = false;
        // A script draws on after its last mirror: the page shows the figure as the script left it.
        if (m_graphicFromScript && m_graphicPage == state.show.pageIndex && m_quadrix)
            m_graphic = quadrix::DrawingSurface::of(m_quadrix->area).showGraphic().copy();
        if (!stage.overlayVisible) return;
        QTextDocument& overlay = session.display().overlayDocument();
        const QString text = overlay.toPlainText();
        const bool marked = runner::testmode::readMarkers(text).quadrixPanel;
        if (marked || state.page.quadrixPanel) {
            // A page that is a panel only through the state flag has no marker line, so nothing is
            // cut from its text.
            startPanel(marked);
        } else if (text.contains(QStringLiteral("§"))) {
            plotLines(overlay);
        }
    }

    void paintOver(QPainter& painter, ExportSession& session) override {
        const int page = session.state().show.pageIndex;
        runner::StageView& stage = session.display().stage();
        if (m_panelPage == page && m_panel)
            paintPageText(painter, m_panel->document(), stage.overlayRect, Qt::white, stage.overlayInset);
        if (m_graphicPage == page && !m_graphic.isNull()) {
            // The media picture panel: white, the picture 10 pixels inside.
            // Sized to the picture, the panel stays on the screen as the window keeps it.
            QRect panel(m_mediaPlace, m_graphic.size() + QSize(20, 20));
            const QSize screen = session.display().screenSize();
            panel.moveTo(std::max(0, std::min(panel.x(), screen.width() - panel.width())),
                         std::max(0, std::min(panel.y(), screen.height() - panel.height())));
            // Runs after the panel has been moved onto the screen, so that it tests the place
            // where the panel would really be painted.
            if (session.state().page.quadrixPage) keepFieldsUncovered(panel, session, screen.height());
            painter.fillRect(panel, Qt::white);
            painter.drawImage(panel.topLeft() + QPoint(10, 10), m_graphic);
        }
    }

    // --- QuadrixPanelPort ---
    void buildQuestionPage() override {
        runner::ShowState& state = m_session->state();
        runner::ShowContent& content = m_session->content();
        const platform::ScreenInfo screen = m_session->display().screen();
        runner::StageView& stage = m_session->display().stage();
        QTextDocument& overlay = m_session->display().overlayDocument();
        runner::setQuestionStage(stage, screen);
        quadrix::Session& session = quadrixSession(); // before the places: it starts at the default place
        // The two panels are placed once, on the first question page, and these places serve the
        // later pages too. They replace the default media place that quadrixSession set just
        // before.
        if (state.show.firstQuestionPage) {
            state.show.firstQuestionPage = false;
            const runner::TestPanelLayout testPanel = runner::testPanelLayout(screen);
            const QSize testPanelSize(testPanel.panelWidth, testPanel.panelHeight);
            const auto places = runner::quadrixpanel::placeQuestionPanels(
                stage.overlayRect, testPanelSize, runner::mediaPicturePanelRect(screen).size(), screen.width);
            m_mediaPlace = places.mediaPanel;
            m_testPanelPlace = QRect(places.testPanel, testPanelSize);
        }
        // Done on each question page, with the test panel's place remembered from the first one.
        stage.overlayRect = runner::quadrixpanel::overlayBesideTestPanel(stage.overlayRect, m_testPanelPlace);

        // The inset lies on both sides: an overlay 400 wide with an inset of 10 wraps its text at
        // 380.
        overlay.setTextWidth(stage.overlayRect.width() - 2 * stage.overlayInset);
        const runner::quadrixpanel::QuestionPageState page = runner::quadrixpanel::buildQuestionPage(
            content.askText, state.page.quadrixPageCounter, state.show.pageIndex + 1, content.files.folder(),
            overlay, session, *this);
        state.page.backAllowed = page.backAllowed;
        // Once a page has switched the exam mode on, it stays on for the question pages after it.
        state.show.examMode = state.show.examMode || page.examMode;
        state.page.quadrixScriptPage = page.quadrixScriptPage;
        state.page.quadrixResultPage = page.quadrixResultPage;
    }
    void setGraphicsFontLarge(bool large) override {
        quadrix::DrawingState& drawing = quadrix::DrawingSurface::of(quadrixSession().workArea).state();
        drawing.largeScreenHeight = large ? 512 : 1024;
        drawing.largeScreenFontStep = large ? 4 : 2;
    }
    // No page has the index -1, so paintOver skips the figure although the image is kept.
    void hideQuestionPanels() override { m_graphicPage = -1; }

    // --- PanelHost ---
    void clearGraphic() override {}
    void clearGapFields() override {}
    // --- ShowGraphicSink: every MirrorToShow of a script ---
    void showPicture(const QImage& picture) override {
        showGraphic(picture);
        // Tells pageBuilt to fetch the surface's picture once more, since the script may go on
        // drawing after this call.
        m_graphicFromScript = true;
    }
    // --- QuestionGaps ---
    void clearAnswerList() override {}
    void prepareGapTest(bool quadrixScriptPage, bool quadrixResultPage) override {
        runner::ShowState& state = m_session->state();
        // Both flags are in the show state before the gap search starts. Without a test mode port
        // no search takes place.
        state.page.quadrixScriptPage = quadrixScriptPage;
        state.page.quadrixResultPage = quadrixResultPage;
        if (m_ports->testMode) m_ports->testMode->searchGaps();
    }

private:
    // The QUADRIX of the show, made on first use (it needs the application object).
    struct Quadrix {
        // Members are built in the order of their declaration, so session must stay last: it is
        // given area, boxes and the address of dispatcher.
        explicit Quadrix(platform::ScriptedDialogs& dialogs, platform::KeyState& keys,
                         const platform::ScreenInfo& screen)
            : area(quadrix::WorkArea::create(screen)),
              boxes(dialogs), session{quadrix::state(), expression::variables(), area, dialogs, keys, boxes,
                                      &dispatcher} {}
        quadrix::WorkArea area;
        quadrix::ScriptedScriptDialogs boxes;
        quadrix::CommandDispatcher dispatcher;
        quadrix::Session session;
    };

    quadrix::Session& quadrixSession() {
        if (!m_quadrix) {
            const platform::ScreenInfo screen = m_session->display().screen();
            m_quadrix = std::make_unique<Quadrix>(m_session->dialogs(), m_session->keys(), screen);
            runner::quadrixpanel::connectShowGraphic(quadrix::DrawingSurface::of(m_quadrix->area), *this);
            // The default place of the figure, used until a first question page sets another one.
            m_mediaPlace = runner::mediaPicturePanelRect(screen).topLeft();
        }
        return m_quadrix->session;
    }

    // As the window does: the figure moves down below the answer fields it would cover.
    static void keepFieldsUncovered(QRect& panel, ExportSession& session, int screenHeight) {
        const runner::StageView& stage = session.display().stage();
        if (!stage.overlayVisible) return;
        const runner::testmode::GapLocation located =
            runner::testmode::locateGaps(session.display().overlayDocument());
        // If the gaps cannot be located, the panel stays where it is.
        if (!located.error.isEmpty()) return;
        const QPoint origin = stage.overlayRect.topLeft() + QPoint(1, 1); // inside the text box's frame
        const int lowestTop = std::max(0, screenHeight - panel.height());
        for (const runner::testmode::Gap& gap : located.gaps) {
            const QRect field = runner::testmode::fieldForGap(gap, false).rect.translated(origin);
            // The fields are tried one after the other against the panel's current place. A field
            // ending at 300 moves the top to 310, but no lower than screen height less panel
            // height, for example 768 - 220 = 548; at that limit the panel may still touch a
            // field.
            if (field.intersects(panel)) panel.moveTop(std::min(field.bottom() + 10, lowestTop));
        }
    }

    void showGraphic(const QImage& picture) {
        m_graphic = picture;
        // Ties the figure to the page now being built; a second figure on the same page replaces
        // the first.
        m_graphicPage = m_session->state().show.pageIndex;
    }

    // A "$" page: the overlay's text without its marker line in the panel, as
    // it stands before the first key.
    void startPanel(bool removeMarkerLine) {
        quadrix::Session& s = quadrixSession();
        runner::ShowState& state = m_session->state();
        QTextDocument& overlay = m_session->display().overlayDocument();
        if (removeMarkerLine) {
            // The first step selects the first line, the second its line break, so that no empty
            // line is left at the top of the panel.
            QTextCursor first(&overlay);
            first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            first.removeSelectedText();
        }
        state.page.quadrixPanel = true;
        // One panel serves all "$" pages; startPage gives it the text of the new page, after the
        // folder has been set.
        if (!m_panel) m_panel = std::make_unique<runner::quadrixpanel::QuadrixPanel>(s, *this);
        m_panel->files().panelFolder = state.run.panelFolder;
        m_panel->startPage(overlay.toPlainText());
        m_panelPage = state.show.pageIndex;
    }

    // A "§" page: the graph of every function line, in order, as clicking
    // each of them from the top draws it.
    void plotLines(const QTextDocument& overlay) {
        // Called for its side effect: it sets m_mediaPlace, without which the graph would be
        // painted at the top left corner.
        quadrixSession();
        runner::ShowState& state = m_session->state();
        if (!m_plotter) m_plotter.emplace(m_session->dialogs(), expression::variables());
        // The plotter is kept from page to page, so a diagram left from an earlier page is ended
        // first.
        m_plotter->endDiagram();
        // The 20 pixels are the margin of 10 on each side that paintOver adds again. If either
        // side falls below 200, both become 400: 500 x 180 turns into 400 x 400.
        QSize size = runner::mediaPicturePanelRect(m_session->display().screen()).size() - QSize(20, 20);
        if (size.width() < 200 || size.height() < 200) size = QSize(400, 400);
        m_plotter->setPictureSize(size);
        // Matches a line with "<", optional blanks, "fun" in small letters and a later ">", such
        // as "< function y=x >".
        static const QRegularExpression function(QStringLiteral("<\\s*fun.*>"));
        for (QTextBlock block = overlay.begin(); block.isValid(); block = block.next()) {
            if (!block.text().contains(function)) continue;
            // A line that does not draw leaves the figure of the line before it in place.
            if (m_plotter->plotFunction(block.text(), true) ==
                runner::quadrixpanel::FunctionPlotter::Outcome::Drawn) {
                state.page.plotterActive = m_plotter->plotterActive();
                showGraphic(m_plotter->picture());
                // The figure now comes from the plotter, so pageBuilt must not replace it with the
                // surface's picture.
                m_graphicFromScript = false;
            }
        }
    }

    ExportSession* m_session = nullptr;
    ExportPorts* m_ports = nullptr;
    std::unique_ptr<Quadrix> m_quadrix;
    // Built on the session inside m_quadrix and declared after it, so the panel is destroyed
    // first.
    std::unique_ptr<runner::quadrixpanel::QuadrixPanel> m_panel;
    std::optional<runner::quadrixpanel::FunctionPlotter> m_plotter;
    QPoint m_mediaPlace;
    QRect m_testPanelPlace; // the test panel of the first question page, which the text keeps clear of
    QImage m_graphic;
    int m_graphicPage = -1; // the page the graphic belongs to
    bool m_graphicFromScript = false;
    int m_panelPage = -1; // the "$" page the panel shows
};

} // namespace

std::unique_ptr<ExportPart> quadrixExport() {
    return std::make_unique<QuadrixExport>();
}

} // namespace showexport
