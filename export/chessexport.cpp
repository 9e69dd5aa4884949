/*
 * Runs a chess show inside an export by driving a ChessShow, to which it also serves as the
 * window. providePorts creates the ChessShow, setupChess connects it to the display and page
 * steps, and only then can stepPage and paintOver use it. Paging goes through the show's own
 * label, and the move list is painted over the composed page.
 */
#include "export/chessexport.h"

#include "runner/chess/chessshow.h"
#include "runner/pagedisplay.h"
#include "runner/screenlayout.h"
#include "runner/showstate.h"
#include "system/scripteddialogs.h"

#include <QPainter>
#include <QTextDocument>

namespace showexport {
namespace {

class ChessExport : public ExportPart, public runner::ChessPort, public runner::ChessWindow {
public:
    void providePorts(ExportPorts& ports, ExportSession& session) override {
        ports.chess = this;
        m_session = &session;
        m_show =
            std::make_unique<runner::ChessShow>(session.state(), session.content(), session.dialogs(), *this);
    }

    // --- ChessPort: loadShow found a chess show ---
    void setupChess() override {
        // Attached here and not in providePorts, because the page steps exist only once the show
        // is being loaded.
        m_show->attach(m_session->display(), m_session->steps());
        m_show->setUp();
    }

    bool stepPage(ExportSession& session) override {
        const runner::ShowState& state = session.state();
        // In the program mode the navigator pages; the viewer pages through [>].
        if (!state.show.chessMode || state.show.chessReplay) return false;
        m_show->label(QStringLiteral("Label4"));
        return true;
    }

    void paintOver(QPainter& painter, ExportSession& session) override {
        const runner::ShowState& state = session.state();
        const runner::ChessScreen& screen = m_show->screen();
        if (!state.show.chessMode || !screen.moveListVisible) return;
        // Beside the board: it ends 600 pixels from the left of the page picture.
        const runner::StageView& stage = session.display().stage();
        const platform::ScreenInfo info = session.display().screen();
        // A scale factor that is not positive counts as 1.
        const double scale = state.page.scaleFactor > 0 ? state.page.scaleFactor : 1.0;
        const int width = runner::chessMoveListWidth(info);
        // With the picture at x 40 and scale 0.5 the list starts at 40 + 300 = 340, or further
        // left if it would come closer than 10 pixels to the screen's right edge. It never starts
        // left of 0.
        const int x = qMax(0, qMin(stage.picturePos.x() + qRound(600 * scale), info.width - width - 10));
        const int y = qMax(0, stage.picturePos.y() + qRound(56 * scale));
        const QRect box(x, y, width, qRound(8 * 65 * scale));
        painter.save();
        painter.fillRect(box, runner::infoColour());
        // Cuts off a move list longer than the board is high; restore lifts the clip and the shift
        // again.
        painter.setClipRect(box);
        QTextDocument list;
        list.setDefaultFont(QFont(QStringLiteral("Courier New"), 10, QFont::Bold));
        list.setPlainText(screen.moveList.join(QLatin1Char('\n')));
        list.setTextWidth(box.width());
        painter.translate(box.topLeft());
        list.drawContents(&painter);
        painter.restore();
    }

private:
    ExportSession* m_session = nullptr;
    std::unique_ptr<runner::ChessShow> m_show;
};

} // namespace

std::unique_ptr<ExportPart> chessExport() {
    return std::make_unique<ChessExport>();
}

} // namespace showexport
