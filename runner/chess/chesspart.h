#pragma once
// The chess show on the main window's controls: forwards the chess labels,
// F1/F2 and the mouse on the page picture to ChessShow, and copies what it
// shows onto the move list RichEdit7, the field table Panel4/StringGrid1, the
// captions of the navigator labels and Image1.

#include "runner/chess/chessport.h"
#include "runner/chess/chessshow.h"

#include <QObject>

#include <functional>

class QLabel;
class QTextEdit;
class QFrame;
class QTableWidget;
class QWidget;

namespace runner {

// The controls of the main window the chess show uses.
struct ChessControls {
    QWidget* window = nullptr;          // the main window (framed or full screen)
    QLabel* image = nullptr;            // Image1, the page picture
    QLabel* counter = nullptr;          // Label11, the side to move
    QWidget* navigator = nullptr;       // Panel1 with the labels "Label4" …
    QTextEdit* moveList = nullptr;      // RichEdit7
    QFrame* fieldPanel = nullptr;       // Panel4
    QTableWidget* fieldTable = nullptr; // StringGrid1
    std::function<void(bool)> setFramed;
    std::function<bool()> isFramed;
};

class ChessPart : public QObject, public ChessPort, private ChessWindow {
public:
    ChessPart(ShowState& state, ShowContent& content, platform::Dialogs& dialogs, ChessControls controls);

    void attach(PageDisplay& display, PageSteps& steps);
    ChessShow& show() { return m_show; }

    // --- ChessPort ---
    void setupChess() override;
    void chessLabel(const QString& label) override;
    void chessKey(int key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- ChessWindow ---
    void refresh() override;
    void wait(int milliseconds) override;
    bool isFramed() const override;
    void setFramed(bool framed) override;
    QStringList moveListText() const override;
    std::optional<QPoint> nextMoveLabelOrigin() const override;

    void applyScreen();
    void applyLabels();
    void placeControls();

    ShowState& m_state;
    ChessControls m_c;
    ChessShow m_show;
    PageDisplay* m_display = nullptr;
    int m_shownRevision = -1;
    int m_shownLabels = -1;
};

} // namespace runner
