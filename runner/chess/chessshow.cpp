/*
 * Turns navigator labels, keys and mouse presses into steps of one chess game and shows the result
 * on the stage picture and in m_screen. setUp() puts the state back and picks the mode, attach()
 * supplies the display and the page steps, and [W] has to set a game up before moves are played or
 * recorded. A move runs through m_game, whose Outcome names the squares to repaint and the
 * messages to show. The pieces are painted straight into the stage picture, so a new page picture
 * wipes them and has to be loaded before they are painted.
 */
#include "runner/chess/chessshow.h"

#include "runner/chess/chesstexts.h"
#include "runner/helptexts.h"
#include "system/textfile.h"

#include <QDir>
#include <Qt>

namespace runner {

namespace {

// The answer to [O] and [P] while recording, where both labels are shown but refuse to act.
const QString kOnlyInReplay = QStringLiteral("Nur im Abspielmodus möglich!");

// A figure list that cannot be read: the game starts from the initial position instead.
QString figureListError(const chess::FigureListResult& list) {
    // The carriage returns split the box into three lines: the message, then for example "Zeile 3:
    // " with the faulty text, then the notice that the initial position is used.
    return QStringLiteral("%1\rZeile %2: %3\rDie Grundstellung wird verwendet.")
        .arg(fromStd(list.message))
        .arg(list.errorLine)
        .arg(fromStd(list.errorText));
}

// The lines of the help text of a viewer chess show.
QString chessHelpText() {
    // The command lines carry trailing blanks up to one common width, so a changed entry needs its
    // padding adjusted too.
    const QString banner = QStringLiteral("==== ZUGWERK - Schach mit LUMASHOW ====");
    const QString gap = QStringLiteral("    ");
    return QStringList{banner,
                       gap,
                       QStringLiteral(" [ G ] ... Sprung zu einer Seite"),
                       QStringLiteral(" [ > ] ... Nachfolgende Seite   "),
                       QStringLiteral(" [ < ] ... Vorangehende Seite   "),
                       gap,
                       QStringLiteral(" [ W ] ... Schachspiel wählen   "),
                       QStringLiteral(" [ Z ] ... Zug ausführen        "),
                       QStringLiteral(" [ V ] ... Zug verzögern        "),
                       QStringLiteral(" [ D ] ... Schachspiel drucken  "),
                       QStringLiteral(" [ E ] ... Schachspiel beenden  "),
                       QStringLiteral(" [ ? ] ... Hilfe ein/aus        "),
                       gap,
                       QStringLiteral(" Ein rechter Mausklick auf ein Feld "),
                       QStringLiteral(" zeigt die internen Felddaten an.   "),
                       gap,
                       QStringLiteral(" [ F1 ] ... interne Feldtabelle e/a "),
                       banner}
        .join(QLatin1Char('\r'));
}

} // namespace

// Lists the labels whose meaning depends on the mode. The entries have to agree with label():
// Label7, for instance, saves while recording and asks for the delay in the other two modes, so
// its caption changes from [V] to [S].
std::vector<ChessLabelText> chessLabelTexts(ChessMode mode) {
    switch (mode) {
    case ChessMode::Viewer:
        return {
            {"Label8", QStringLiteral("[W]"), QStringLiteral("Schachspiel")},
            {"Label28", QStringLiteral("[Z]"), QStringLiteral("Schachzug")},
            {"Label7", QStringLiteral("[V]"), QStringLiteral("Verzögerung")},
            {"Label23", QStringLiteral("[?]"), QStringLiteral("Hilfstext")},
        };
    case ChessMode::Recording:
        return {
            {"Label8", QStringLiteral("[W]"), QStringLiteral("Schacheditor initialisieren")},
            {"Label28", QStringLiteral("[Z]"), QStringLiteral("Schachzüge korrigieren")},
            {"Label7", QStringLiteral("[S]"), QStringLiteral("Schachzüge speichern")},
            {"Label27", QStringLiteral("[O]"), QStringLiteral("Schachzüge laden")},
            {"Label9", QStringLiteral("[P]"), QStringLiteral("Demo-Schachpartie")},
            {"Label23", QStringLiteral("[?]"), QStringLiteral("Programm-Modus wählen")},
        };
    case ChessMode::Replay:
        return {
            {"Label8", QStringLiteral("[W]"), QStringLiteral("Schachspiel")},
            {"Label28", QStringLiteral("[Z]"), QStringLiteral("Schachzug")},
            {"Label7", QStringLiteral("[V]"), QStringLiteral("Verzögerung")},
            {"Label27", QStringLiteral("[O]"), QStringLiteral("Schachzüge laden")},
            {"Label9", QStringLiteral("[P]"), QStringLiteral("Demo-Schachpartie")},
            {"Label23", QStringLiteral("[?]"), QStringLiteral("Programm-Modus wählen")},
        };
    }
    // Reached only by a value outside the enum; the empty list then changes no label.
    return {};
}

ChessShow::ChessShow(ShowState& state, ShowContent& content, platform::Dialogs& dialogs, ChessWindow& window)
    : m_state(state), m_content(content), m_dialogs(dialogs), m_window(window) {
}

// Both pointers are null until this call, which is why the methods using them test them first. The
// objects are kept by address and must outlive their use here.
void ChessShow::attach(PageDisplay& display, PageSteps& steps) {
    m_display = &display;
    m_steps = &steps;
}

void ChessShow::setUp() {
    // The two revisions count on across the reset. Were they to restart at 0, a window that had
    // already copied revision 7 could take a later 7 for the same list; this way the next one is
    // 8.
    const int labels = m_screen.labelsRevision + 1;
    const int revision = m_screen.moveListRevision + 1;
    m_screen = ChessScreen();
    m_screen.labelsRevision = labels;
    m_screen.moveListRevision = revision;
    // Pictures are remembered by name, and the next show may have its own "schach0.jpg".
    m_pictures.clear();
    // The mode comes from m_state.show.chessReplay, so the show state has to be filled before
    // setUp() runs. The delay typed with [V] is not reset here.
    m_mode = programMode() ? ChessMode::Recording : ChessMode::Viewer;
    m_game = chess::ChessGame();
    m_gameSetUp = false;
    m_recordingReady = false;
    m_warnedBeforeSetUp = false;
    m_pageFigures.clear();
    m_standardPosition = true;
    m_loadedGame.clear();
    m_loadedFigures.clear();
    m_loadedSetUpBefore = false;
}

QString ChessShow::fieldTableText(int column, int row) const {
    return fromStd(m_game.fieldTableText({column, row}));
}

void ChessShow::say(const QString& text) {
    m_dialogs.message(text);
}

void ChessShow::sayAll(const chess::Outcome& outcome) {
    // One box for each message, in the order the game reported them.
    for (const std::string& message : outcome.messages)
        say(fromStd(message));
}

void ChessShow::setMoveList(const QStringList& lines) {
    m_screen.moveList = lines;
    // The revision rises even when the new lines equal the old ones.
    ++m_screen.moveListRevision;
}

void ChessShow::showGameMoveList() {
    setMoveList(linesFromStd(m_game.moveList()));
    // The marked line belongs to the list just copied, so both are taken from the game together.
    m_screen.markedLine = m_game.markedLine();
}

void ChessShow::clearMoveList(bool visible) {
    setMoveList({});
    // -1 means that no line is marked. The list may stay visible while empty, as pageStep() uses
    // it.
    m_screen.markedLine = -1;
    m_screen.moveListVisible = visible;
}

void ChessShow::setSideCaption(const QString& text) {
    if (m_display) m_display->stage().counter = text;
}

void ChessShow::setSubtitle(const QString& text) {
    if (!m_display) return;
    StageView& stage = m_display->stage();
    stage.subtitle = text;
    // The width grows with the text at 12 per character, so a subtitle of 50 characters gets 600.
    stage.subtitleWidth = 12 * static_cast<int>(text.size());
    stage.subtitleVisible = true;
}

// Replaces the whole stage picture, so pieces painted earlier are gone afterwards. Callers load
// the board first and paint the squares on top.
void ChessShow::loadPagePicture(const QString& name) {
    if (!m_display) return;
    QImage picture = m_pictures.picture(m_content.files, name);
    if (picture.isNull()) return; // a missing picture leaves the page as it is
    const double scale = m_state.page.scaleFactor;
    // The picture is brought to the page's scale, since paintSquare() places the pieces by the
    // same factor: 400 pixels at 0.75 become 300. A factor of zero or less leaves the picture
    // unscaled.
    if (scale != 1.0 && scale > 0)
        picture = picture.scaled(qRound(picture.width() * scale), qRound(picture.height() * scale),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // This is one of the two formats paintSquare() accepts, which saves a conversion at the first
    // piece.
    m_display->stage().picture = picture.convertToFormat(QImage::Format_RGB32);
}

// Paints one square as `board` has it. The board is a parameter because a figure list is painted
// from its own board before m_game has been set up with it.
void ChessShow::paintSquare(chess::Square square, const chess::ChessBoard& board) {
    if (!m_display) return;
    const QImage piece = m_pictures.picture(m_content.files, fromStd(board.pictureName(square)));
    const chess::Point origin = chess::squareOrigin(square);
    // A scale that is not positive counts as 1.0, as it does in mouseDown(), so painting and
    // clicking agree on where a square lies.
    const double scale = m_state.page.scaleFactor > 0 ? m_state.page.scaleFactor : 1.0;
    QImage& page = m_display->stage().picture;
    // `page` is a reference, so the conversion changes the stage picture itself and later squares
    // find it already converted.
    if (page.format() != QImage::Format_RGB32 && page.format() != QImage::Format_ARGB32_Premultiplied)
        page = page.convertToFormat(QImage::Format_RGB32);
    // Origins and square size are in unscaled board pixels; an origin of 100 at scale 0.5 is
    // painted at 50.
    paintPicture(page, piece, QPoint(qRound(origin.x * scale), qRound(origin.y * scale)),
                 qRound(chess::kSquareSize * scale));
}

void ChessShow::paintChanged(const chess::Outcome& outcome) {
    // The squares are read from the game's present board, so this has to run after the move or the
    // take-back.
    for (const chess::Square square : outcome.changed)
        paintSquare(square, m_game.board());
}

void ChessShow::showMoveThenSay(const chess::Outcome& outcome) {
    // The board and the list show the move before a box speaks of it
    // ("Spiel-Ende von Schwarz !" after the mate, a castling, a refused move).
    paintChanged(outcome);
    showGameMoveList();
    // Without messages there is no box to wait for, so the extra refresh is left out.
    if (outcome.messages.empty()) return;
    m_window.refresh();
    sayAll(outcome);
}

// ---- the labels ----

void ChessShow::label(const QString& name) {
    // The labels down to Label6 are handled before the first-page test and so work on the first
    // page too. A name that matches nowhere falls through without effect.
    if (name == QLatin1String("Label4")) return pageStep(true);
    if (name == QLatin1String("Label5")) return pageStep(false);
    if (name == QLatin1String("Label26")) return jump();
    if (name == QLatin1String("Label12")) return textSwitch();
    if (name == QLatin1String("Label9")) {
        hideFieldTable();
        if (m_mode == ChessMode::Recording) return say(kOnlyInReplay);
        if (m_mode == ChessMode::Replay) chooseDemo();
        return;
    }
    if (name == QLatin1String("Label6")) return printAndSave();
    // [W], [Z], [V], [S], [O] and [?] act only on pages after the first.
    if (firstPage()) {
        // On the first page [?] still shows the help of a viewer show, but in the program mode it
        // does not switch modes there.
        if (name == QLatin1String("Label23") && m_mode == ChessMode::Viewer) showHelp();
        return;
    }
    hideFieldTable();
    if (name == QLatin1String("Label8")) return setUpGame();
    if (name == QLatin1String("Label28")) return nextMove();
    // One label carries two commands; the choice has to match the captions in chessLabelTexts().
    if (name == QLatin1String("Label7")) return m_mode == ChessMode::Recording ? saveMoves() : delayInput();
    if (name == QLatin1String("Label27")) {
        if (m_mode == ChessMode::Recording) return say(kOnlyInReplay);
        if (m_mode == ChessMode::Replay) loadMoveFile();
        return;
    }
    if (name == QLatin1String("Label23")) return m_mode == ChessMode::Viewer ? showHelp() : switchMode();
}

void ChessShow::key(int key) {
    // F1 and F2 act only with a game set up and its move list in view, so they do nothing right
    // after a page change has dropped the game.
    if (!m_screen.moveListVisible || !m_gameSetUp) return;
    if (key == Qt::Key_F1) {
        m_screen.fieldTableVisible = !m_screen.fieldTableVisible;
    } else if (key == Qt::Key_F2) {
        m_window.setFramed(!m_window.isFramed());
    }
}

void ChessShow::showHelp() {
    say(chessHelpText());
}

void ChessShow::pageStep(bool forward) {
    hideFieldTable();
    if (!forward && programMode()) return; // the navigator answers for the program mode
    // In the program mode a forward step is possible only from the first page.
    if (forward && programMode() && !firstPage()) return;
    // Leaving a page ends its game, while a recording is kept. The index is the one before the
    // step: a viewer on index 1 hides the list, one on index 2 keeps it visible but empty.
    if (m_mode != ChessMode::Recording) {
        m_gameSetUp = false;
        clearMoveList(!(m_mode == ChessMode::Viewer && m_state.show.pageIndex < 2));
    }
    // The last page has index pageCount - 1, so with 12 pages index 11 goes no further. An empty
    // show stops here as well.
    if (forward && m_state.show.pageIndex >= m_state.show.pageCount - 1) return;
    if (!m_steps) return;
    if (forward) {
        if (!m_steps->stepForward()) return;
    } else {
        m_steps->stepBack(false);
    }
    // This has to follow the step, because the section of the figure list is chosen by the page
    // index reached.
    if (!m_content.chessFigures.isEmpty()) loadFigureList();
}

void ChessShow::jump() {
    if (!m_steps) return;
    hideFieldTable();
    m_gameSetUp = false;
    clearMoveList(false);
    m_steps->closeInfoText();
    m_steps->jumpToPage(false);
    // As in pageStep(), the figures are read after the jump so that the new page index picks the
    // section.
    if (!m_content.chessFigures.isEmpty()) loadFigureList();
}

void ChessShow::textSwitch() {
    if (!m_display || m_mode == ChessMode::Replay) return;
    if (m_mode == ChessMode::Recording) {
        // The overlay draws on the stage; the board with its moved pieces comes back afterwards.
        const QImage board = m_display->stage().picture;
        toggleTextOverlay();
        m_display->stage().picture = board;
        return;
    }
    // With a game set up in the viewer the overlay is refused, so it cannot draw over the board in
    // play.
    if (m_gameSetUp) return say(QStringLiteral("Zum Inhaltsverzeichnis mit [G] auf Seite 2 springen !"));
    toggleTextOverlay();
    // The overlay changes the stage picture, so the pieces of the page are painted once more.
    if (!m_content.chessFigures.isEmpty()) loadFigureList();
}

// Expects m_display to be set; textSwitch() has tested it before calling.
void ChessShow::toggleTextOverlay() {
    m_state.page.textShown = !m_state.page.textShown;
    if (m_state.page.textShown)
        m_display->showTextOverlay();
    else
        m_display->hideTextOverlay();
}

// ---- the figure list of the page ----

void ChessShow::loadFigureList() {
    // Both fields are reset before reading, so that an unreadable or absent section leaves the
    // initial position in force and no lines of the previous page behind.
    m_pageFigures.clear();
    m_standardPosition = true;
    const chess::FigureListResult list = chess::readFigureSection(m_content.chessFigures.toStdString(),
                                                                  chess::sectionName(m_state.show.pageIndex));
    if (list.kind == chess::FigureListResult::Kind::Error) {
        // The show goes on from the initial position rather than ending with the viewer's results.
        say(figureListError(list));
        return;
    }
    // A missing section and one naming the standard position need no painting and give no message
    // here.
    if (list.kind != chess::FigureListResult::Kind::Pieces) return;
    m_pageFigures = linesFromStd(list.lines);
    m_standardPosition = false;
    // Only the squares the list names are painted; the rest keeps what the page picture shows.
    for (const chess::Square square : list.placed)
        paintSquare(square, list.board);
}

// ---- [W] ----

void ChessShow::setUpGame() {
    if (firstPage()) return;
    // Each mode asks at a different time: the viewer when a game is already set up, recording at
    // each [W], and replay from the second set-up of the same loaded game on. A refusal leaves the
    // running game untouched.
    if (m_mode == ChessMode::Viewer && m_gameSetUp &&
        !m_dialogs.question(QStringLiteral("Schacheditor neu initialisieren ?     "), kQuestionCaption))
        return;
    hideFieldTable();
    m_warnedBeforeSetUp = false;

    if (m_mode == ChessMode::Recording) {
        if (!m_dialogs.question(QStringLiteral("Schacheditor initialisieren ?     "), kQuestionCaption))
            return;
        m_game.startRecording();
        // mouseDown() and nextMove() test this flag in recording mode, so clicks and take-backs do
        // nothing to the game until the question has been answered with yes.
        m_recordingReady = true;
        m_gameSetUp = true;
        setSideCaption(QString::fromUtf8(chess::sideName(chess::Side::White)));
        showGameMoveList();
        m_screen.moveListEditable = true;
        m_screen.moveListVisible = true;
        loadPagePicture(QStringLiteral("schach0.jpg"));
        return;
    }

    if (m_mode == ChessMode::Replay) {
        if (m_loadedSetUpBefore &&
            !m_dialogs.question(QStringLiteral("Schachspiel wiederholen ?     "), kQuestionCaption))
            return;
        setUpLoadedGame();
        return;
    }
    // Viewer: the page's text is the game; its section of the figure list, if any, the position.
    QStringList moves;
    // Without a display or a text file `moves` stays empty, and the game is set up with no moves
    // to play.
    if (m_display) {
        const QString path = m_content.files.path(m_display->currentTextFile());
        if (!path.isEmpty()) moves = platform::splitLines(platform::readTextFileAnyEncoding(path));
        m_display->restoreFit(); // the page picture without the pieces of the last game
    }
    // Set here as well because loadFigureList() is skipped when the show has no figure list, and
    // the flag could still stand from another page.
    m_standardPosition = true;
    if (!m_content.chessFigures.isEmpty()) loadFigureList();
    chess::ChessBoard start;
    if (m_standardPosition) {
        start.setInitialPosition();
        loadPagePicture(QStringLiteral("schach0.jpg"));
    } else {
        // The section is read a second time because loadFigureList() keeps its lines but not its
        // board. This branch is reached only after that read has found pieces.
        start = chess::readFigureSection(m_content.chessFigures.toStdString(),
                                         chess::sectionName(m_state.show.pageIndex))
                    .board;
    }
    m_game.setUpReplay(start, linesToStd(moves));
    m_gameSetUp = true;
    showGameMoveList();
    m_screen.moveListEditable = false;
    m_screen.moveListVisible = true;
}

void ChessShow::setUpLoadedGame() {
    bool standard = true;
    const chess::ChessBoard start = loadedStartBoard(standard);
    // "schach0.jpg" serves the initial position with no painting. For any other position
    // "schach00.jpg" is loaded and the occupied squares are painted on it, which is why the
    // picture comes first.
    loadPagePicture(standard ? QStringLiteral("schach0.jpg") : QStringLiteral("schach00.jpg"));
    if (!standard)
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column)
                if (!start.isEmpty({column, row})) paintSquare({column, row}, start);
    // From now on [W] asks before it repeats this game; switchMode() and setUp() clear the flag.
    m_loadedSetUpBefore = true;
    m_game.setUpReplay(start, linesToStd(m_loadedGame));
    m_gameSetUp = true;
    showGameMoveList();
    m_screen.moveListEditable = false;
    m_screen.moveListVisible = true;
}

// Returns the board to start from and sets `standard` to false only when the section holds pieces.
// A malformed or missing section is reported and falls back to the initial position with
// `standard` true, so the caller can use the result in each case.
chess::ChessBoard ChessShow::loadedStartBoard(bool& standard) {
    standard = true;
    chess::ChessBoard board;
    board.setInitialPosition();
    if (m_loadedFigures.isEmpty()) return board;
    // The section is fixed at "#02" because this list belongs to the loaded game and not to the
    // page on show.
    const chess::FigureListResult list = chess::readFigureSection(m_loadedFigures.toStdString(), "#02");
    switch (list.kind) {
    case chess::FigureListResult::Kind::Pieces:
        standard = false;
        return list.board;
    case chess::FigureListResult::Kind::Error:
        say(figureListError(list));
        return board;
    case chess::FigureListResult::Kind::Missing:
        say(QStringLiteral("Die Figurenliste hat keinen Abschnitt #02.\rDie Grundstellung wird verwendet."));
        return board;
    case chess::FigureListResult::Kind::Standard:
        return board;
    }
    return board;
}

// ---- [Z] ----

void ChessShow::nextMove() {
    if (firstPage()) return;
    if (m_mode == ChessMode::Recording) {
        // While recording, [Z] takes a move back instead of playing one, and does nothing when
        // there is none to take back.
        if (!m_recordingReady || !m_game.canTakeBack()) return;
        const chess::Outcome outcome = m_game.takeBack();
        sayAll(outcome);
        paintChanged(outcome);
        setSideCaption(QString::fromUtf8(m_game.sideToMoveName()));
        showGameMoveList();
        return;
    }
    // In the program mode the first [Z] without a game only gives the hint. The flag lets the
    // second one through, and [W] or a change of mode arms the hint again.
    if (programMode() && !m_gameSetUp && !m_warnedBeforeSetUp) {
        m_warnedBeforeSetUp = true;
        return say(QStringLiteral("Zuerst Schachspiel initialisieren mit [W]"));
    }
    if (!m_gameSetUp) {
        // The second [Z] without [W] plays the loaded game from its start.
        setUpLoadedGame();
    }
    const chess::Outcome white = m_game.replayNextMove();
    showMoveThenSay(white);
    // One [Z] plays a whole turn. When White's move leaves no reply waiting, the turn ends here
    // without delay or box.
    if (!m_game.blackPending()) return;
    // wait() holds up the user-interface thread, so White's move must be on the screen before it
    // starts.
    m_window.refresh();
    m_window.wait(m_delayMs);
    // Beside the [Z] label, off the board, where the next click goes.
    const QString goOn = QStringLiteral("Weiter mit Schwarz");
    // The box is placed 64 pixels left of and 72 above the label: a label at (500, 400) gives
    // (436, 328). Without a visible label an ordinary message is shown.
    if (const std::optional<QPoint> z = m_window.nextMoveLabelOrigin())
        m_dialogs.messageAt(goOn, *z - QPoint(64, 72));
    else
        say(goOn);
    const chess::Outcome black = m_game.replayBlackMove();
    showMoveThenSay(black);
}

// ---- [V] ----

void ChessShow::delayInput() {
    const std::optional<QString> answer =
        m_dialogs.input(QStringLiteral("Zugverzögerung in MSec"), QStringLiteral("0 <= MSec <= 10 000"),
                        QString::number(m_delayMs));
    // A cancelled box keeps the delay as it was.
    if (!answer) return;
    bool ok = false;
    const int value = answer->trimmed().toInt(&ok);
    // Anything but a whole number from 0 to 10000 sets the delay to 0 rather than keeping the old
    // one: " 500 " gives 500, "10001" and "abc" give 0.
    m_delayMs = ok && value >= 0 && value <= 10000 ? value : 0;
}

// ---- [?] in the chess program mode ----

void ChessShow::switchMode() {
    // The game of the mode being left is dropped completely, so the new mode starts with [W], or
    // with [O] or [P] first when replaying.
    m_pageFigures.clear();
    m_loadedFigures.clear();
    m_loadedGame.clear();
    clearMoveList(false);
    m_gameSetUp = false;
    m_recordingReady = false;
    m_loadedSetUpBefore = false;
    m_warnedBeforeSetUp = false;
    // The current folder holds for the whole process, so relative file names resolve against the
    // show folder from here on.
    QDir::setCurrent(m_content.files.folder());
    if (m_mode == ChessMode::Replay) {
        m_mode = ChessMode::Recording;
        setSideCaption(QString::fromUtf8(chess::sideName(chess::Side::White)));
        setSubtitle(
            QStringLiteral("Schach aufzeichnen - Initialisierung mit [ W ] - Hilfe ein/aus mit [ T ]"));
        loadPagePicture(QStringLiteral("schach0.jpg"));
        say(QStringLiteral(
            "ZUGWERK - Aufzeichnungsmodus \r    \rZuerst den Schalter [W] betätigen\rDann mit den "
            "Schachfiguren ziehen"));
    } else {
        m_mode = ChessMode::Replay;
        setSideCaption(QStringLiteral(" "));
        loadPagePicture(QStringLiteral("schach00.jpg"));
        setSubtitle(QStringLiteral("Schach abspielen - Initialisierung mit [ W ] - Schachzug mit [ Z ]"));
        say(QStringLiteral("ZUGWERK - Abspielmodus\r    \r(1) Mit Schalter [O] Schachzüge laden\r      oder "
                           "Demopartien wählen mit [P]\r(2) Mit Schalter [W] Editor initialisieren\r(3) Mit "
                           "Schalter [Z] Schachzüge ausführen"));
    }
    // Tells the window to fetch the captions of the new mode; m_mode has to be changed before
    // this.
    ++m_screen.labelsRevision;
}

// ---- the mouse on the board ----

void ChessShow::mouseDown(QPoint at, bool rightButton) {
    const double scale = m_state.page.scaleFactor > 0 ? m_state.page.scaleFactor : 1.0;
    // Undoes the scaling of paintSquare(): a click at 120 on a page shown at 0.5 lies at 240 on
    // the unscaled board.
    const int x = static_cast<int>(at.x() / scale);
    const int y = static_cast<int>(at.y() / scale);
    // The right button answers in each mode and on each page, before the checks that guard
    // recording.
    if (rightButton) return say(fromStd(chess::rightClickText(m_game.board(), x, y)));
    if (m_mode != ChessMode::Recording || firstPage()) return;
    if (!m_recordingReady) return say(QStringLiteral("Zuerst Schachspiel initialisieren mit [W]"));
    // The callback lets the game ask for the piece a pawn turns into; a cancelled box counts as
    // "D", the preset answer.
    const chess::Outcome outcome = m_game.clickAt(x, y, [this] {
        const std::optional<QString> answer = m_dialogs.input(
            QStringLiteral("Eingabe"), QStringLiteral("Bauernumwandlung in D,T,L,S"), QStringLiteral("D"));
        return (answer ? *answer : QStringLiteral("D")).toStdString();
    });
    // The caption is set first, so that the refresh before a message already shows the side to
    // move.
    setSideCaption(QString::fromUtf8(m_game.sideToMoveName()));
    showMoveThenSay(outcome);
}

} // namespace runner
