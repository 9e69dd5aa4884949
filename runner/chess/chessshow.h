#pragma once
// The chess show in the main window, without widgets: the three modes
// (viewer: each page a game; recording: both sides played with the mouse;
// replay: a loaded or demo game played move by move), the chess meanings of
// the navigator labels, the figure list of the page, the field table, saving
// and printing a game, and the pieces painted onto the stage picture. The
// window copies ChessScreen onto its controls and forwards the mouse on the
// page picture; everything it asks or tells goes through Dialogs.

#include "chess/chessgame.h"
#include "chess/figurelist.h"
#include "runner/chess/chesspictures.h"
#include "runner/pagedisplay.h"
#include "runner/pagesteps.h"
#include "runner/showcontent.h"
#include "runner/showstate.h"
#include "system/dialogs.h"

#include <QPoint>
#include <QStringList>

#include <vector>

namespace runner {

enum class ChessMode {
    Viewer,    // schach0.jpg without schach1.jpg
    Recording, // the chess program mode (schach1.jpg), start state
    Replay,    // the chess program mode after [?]
};

// The caption and tool tip a navigator label takes in a chess mode; the labels
// not listed keep what they have.
struct ChessLabelText {
    const char* name; // "Label7"
    QString caption;  // "[S]"
    QString toolTip;  // "Schachzüge speichern"
};
std::vector<ChessLabelText> chessLabelTexts(ChessMode mode);

// What the window shows of the chess show besides the stage.
struct ChessScreen {
    QStringList moveList;     // RichEdit7
    int moveListRevision = 0; // counts every change, so the window copies only new lists
    bool moveListVisible = false;
    bool moveListEditable = false;
    int markedLine = -1; // the line last played, to scroll into view
    bool fieldTableVisible = false;
    int labelsRevision = 0; // the labels took the captions of another mode
};

// What the chess show asks of the window itself.
class ChessWindow {
public:
    virtual ~ChessWindow() = default;
    // Shows the stage and the chess controls now (before a replay delay).
    virtual void refresh() {}
    // The replay delay; the user-interface thread waits.
    virtual void wait(int /*milliseconds*/) {}
    virtual bool isFramed() const { return true; }
    virtual void setFramed(bool /*framed*/) {}
    // The move list as the user sees it (editable while recording); empty
    // means as the chess show wrote it.
    virtual QStringList moveListText() const { return {}; }
    // Where the [Z] label starts on the screen; nothing when it is not shown.
    virtual std::optional<QPoint> nextMoveLabelOrigin() const { return std::nullopt; }
};

class ChessShow {
public:
    ChessShow(ShowState& state, ShowContent& content, platform::Dialogs& dialogs, ChessWindow& window);

    // The page display and the page steps are made after the ports are handed out.
    void attach(PageDisplay& display, PageSteps& steps);

    // loadShow found a chess show: the chess state back to its start, the mode of the show.
    void setUp();
    // A navigator label clicked in a chess show ("Label8" …).
    void label(const QString& name);
    // F1, F2 in a chess show.
    void key(int key);
    // A mouse button pressed on the page picture, in pixels of the shown picture.
    void mouseDown(QPoint at, bool rightButton);

    ChessMode mode() const { return m_mode; }
    const ChessScreen& screen() const { return m_screen; }
    const chess::ChessGame& game() const { return m_game; }
    bool gameSetUp() const { return m_gameSetUp; }
    int delay() const { return m_delayMs; }
    // The field table cell (column, row from 1) as shown: the first two letters, "*" after the last target.
    QString fieldTableText(int column, int row) const;

    // --- the commands behind the labels (public for the tests) ---
    void setUpGame();
    void nextMove();
    void loadMoveFile();
    void chooseDemo();
    void switchMode();
    void printAndSave();
    void loadFigureList();

private:
    bool programMode() const { return m_state.show.chessReplay; }
    bool firstPage() const { return m_state.show.pageIndex == 0; }
    void say(const QString& text);
    void sayAll(const chess::Outcome& outcome);
    void hideFieldTable() { m_screen.fieldTableVisible = false; }
    void setMoveList(const QStringList& lines);
    void showGameMoveList();
    void clearMoveList(bool visible);
    void setSideCaption(const QString& text);
    void setSubtitle(const QString& text);
    void loadPagePicture(const QString& name);
    void paintSquare(chess::Square square, const chess::ChessBoard& board);
    void paintChanged(const chess::Outcome& outcome);
    void showMoveThenSay(const chess::Outcome& outcome);
    void pageStep(bool forward);
    void jump();
    void textSwitch();
    void toggleTextOverlay();
    void delayInput();
    void saveMoves();
    void showHelp();
    void saveGame();
    void setUpLoadedGame();
    void takeLoadedGame(const QStringList& lines, const QString& figures);
    // The section "#02" of a game's figure list into the board; false (with a message) on a malformed line.
    chess::ChessBoard loadedStartBoard(bool& standard);
    QString filesFolder() const;
    // The move list as the user sees it (edited while recording), else as written.
    QStringList shownMoveList() const;

    ShowState& m_state;
    ShowContent& m_content;
    platform::Dialogs& m_dialogs;
    ChessWindow& m_window;
    PageDisplay* m_display = nullptr;
    PageSteps* m_steps = nullptr;
    ChessPictures m_pictures;

    ChessMode m_mode = ChessMode::Viewer;
    ChessScreen m_screen;
    chess::ChessGame m_game;
    bool m_gameSetUp = false;      // [W] set up the game of the page or the loaded game
    bool m_recordingReady = false; // [W] started a recording
    bool m_warnedBeforeSetUp = false;
    int m_delayMs = 0;
    QStringList m_pageFigures; // the current figure list (the page's section, Memo9)
    bool m_standardPosition = true;
    QStringList m_loadedGame; // the loaded or demo game (RichEdit5)
    QString m_loadedFigures;  // its figure list, "" when it starts from the initial position
    bool m_loadedSetUpBefore = false;
    bool m_fileOpenedOnce = false;
    QString m_lastFolder; // the folder of the move file opened last
};

} // namespace runner
