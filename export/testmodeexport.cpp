/*
 * Connects the test mode engine to an export. One object is the export part, the port through
 * which the show logic asks for gaps, and the host from which the engine gets facts about the
 * show. searchGaps lays out the page text and lets the engine prepare its fields; paintOver later
 * draws those fields onto the composed page. Both must use the same layout, or the fields would
 * miss their gaps.
 */
#include "export/testmodeexport.h"

#include "runner/pagedisplay.h"
#include "runner/showcontent.h"
#include "runner/showstate.h"
#include "runner/testmode/testmode.h"
#include "system/scripteddialogs.h"

#include <QFileInfo>
#include <QPainter>

namespace showexport {
namespace {

// The page text's frame inside its box (as the page is composed).
constexpr int kTextFrame = 1;

class TestModeExport : public ExportPart, public runner::TestModePort, public runner::testmode::TestModeHost {
public:
    // m_session is set before the engine is made, because the host methods below go through it.
    // The session has no display yet at this point, so anything that needs the display has to wait
    // until a page is built.
    void providePorts(ExportPorts& ports, ExportSession& session) override {
        ports.testMode = this;
        m_session = &session;
        m_engine = std::make_unique<runner::testmode::TestMode>(*this);
        m_engine->startShow();
    }

    void paintOver(QPainter& painter, ExportSession& session) override {
        const runner::StageView& stage = session.display().stage();
        // Fields lie on the page text; without it there is nothing to place them on, even if the
        // engine still holds some.
        if (!stage.overlayVisible) return;
        painter.save();
        painter.setClipRect(stage.overlayRect);
        // Field places count from the inside of the text frame. With the box at (100, 200), a
        // field at (30, 40) is drawn at (131, 241).
        const QPoint origin = stage.overlayRect.topLeft() + QPoint(kTextFrame, kTextFrame);
        for (const runner::testmode::GapField& field : m_engine->fields()) {
            if (!field.visible) continue;
            const QRect box = field.rect.translated(origin);
            // The window's fields have no frame: the field's colour marks the gap.
            painter.fillRect(box, field.background);
            if (!field.text.isEmpty()) {
                painter.setFont(field.font);
                painter.setPen(field.textColour);
                painter.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, field.text);
            }
        }
        painter.restore();
    }

    // --- TestModePort ---
    void loadClickSection(int pageNumber) override { m_engine->loadClickSection(pageNumber); }
    void searchGaps() override {
        runner::PageDisplay& display = m_session->display();
        const runner::StageView& stage = display.stage();
        // Gaps are looked for only in rich text.
        if (!stage.overlayVisible || !stage.overlayRich) return;
        // Margin and width are the ones paintPageText uses, so lines break at the same words here
        // and in the picture. A box 600 wide gives a text width of 598. This has to come before
        // prepareGapTest, which works on the laid out text.
        QTextDocument& overlay = display.overlayDocument();
        overlay.setDocumentMargin(stage.overlayInset);
        overlay.setTextWidth(stage.overlayRect.width() - 2 * kTextFrame);
        m_engine->prepareGapTest(overlay);
    }
    void endGapTest() override { m_engine->endGapTest(); }

    // --- TestModeHost ---
    runner::testmode::TestShowFacts facts() const override {
        // The facts are gathered anew at each call, so they belong to the page the show is on at
        // that moment.
        const runner::ShowState& state = m_session->state();
        runner::PageDisplay& display = m_session->display();
        runner::testmode::TestShowFacts f;
        f.pageIndex = state.show.pageIndex;
        f.askShow = state.show.askShow();
        f.clickQuizShow = state.show.clickQuizShow();
        f.examMode = state.show.examMode;
        f.chessMode = state.show.chessMode;
        f.titlePage = display.currentIsTitle();
        f.pageFileName = display.currentName();
        f.scaleFactor = state.page.scaleFactor;
        f.quadrixScriptPage = state.page.quadrixScriptPage;
        f.quadrixResultPage = state.page.quadrixResultPage;
        f.plotterPage = state.page.plotterActive;
        // Only the last part of the start folder's path: "/data/tests" gives "tests".
        f.showName = QFileInfo(state.run.startFolder).fileName();
        return f;
    }
    runner::testmode::TestPageFlags pageFlags() const override {
        return runner::testmode::pageFlagsOf(m_session->state());
    }
    // The flags live in the session's state, where the show logic shares them; no copy is kept
    // here.
    void setPageFlags(const runner::testmode::TestPageFlags& f) override {
        runner::testmode::storePageFlags(m_session->state(), f);
    }
    platform::Dialogs& dialogs() override { return m_session->dialogs(); }
    std::optional<QString> searchSection(int pageNumber) const override {
        return m_session->content().searchSection(pageNumber);
    }
    // An empty string means that the show has no such file.
    QString showFilePath(const QString& name) const override {
        const runner::ShowFiles& files = m_session->content().files;
        return files.exists(name) ? files.path(name) : QString();
    }
    // The test panel, scroll bars and the cover are no part of an exported page, and
    // nobody clicks during an export: the host's window hooks keep their defaults.

private:
    // Not owned; null until providePorts has run.
    ExportSession* m_session = nullptr;
    std::unique_ptr<runner::testmode::TestMode> m_engine;
};

} // namespace

std::unique_ptr<ExportPart> testModeExport() {
    return std::make_unique<TestModeExport>();
}

} // namespace showexport
