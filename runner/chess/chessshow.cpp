#include "runner/chess/chessshow.h"

#include "chess/demogames.h"
#include "runner/helptexts.h"
#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <Qt>

namespace runner {

namespace {

const QString kOnlyInReplay = QStringLiteral("Nur im Abspielmodus möglich!");
const QString kLoadedHint = QStringLiteral(
    "Schachspiel mit Schalter [W] initialisieren\rDann mit Schalter [Z] automatisch abspielen");
const QString kQuestionCaption = QStringLiteral("Frage");
// A move file larger than this is no move list (a picture or a program picked by mistake).
constexpr qint64 kMaxMoveFileBytes = 1 << 20;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QStringList toQt(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        list << q(line);
    return list;
}

std::vector<std::string> toStd(const QStringList& lines) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        list.push_back(line.toStdString());
    return list;
}

// A move list holds at least one line that starts with a move number and ".".
bool hasMoveLine(const QStringList& lines) {
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        qsizetype digits = 0;
        while (digits < t.size() && t.at(digits).isDigit())
            ++digits;
        if (digits > 0 && digits < t.size() && t.at(digits) == QLatin1Char('.')) return true;
    }
    return false;
}

// The lines of the help text of a viewer chess show.
QString chessHelpText() {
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
    return {};
}

ChessShow::ChessShow(ShowState& state, ShowContent& content, platform::Dialogs& dialogs, ChessWindow& window)
    : m_state(state), m_content(content), m_dialogs(dialogs), m_window(window) {
}

void ChessShow::attach(PageDisplay& display, PageSteps& steps) {
    m_display = &display;
    m_steps = &steps;
}

void ChessShow::setUp() {
    const int labels = m_screen.labelsRevision + 1;
    const int revision = m_screen.moveListRevision + 1;
    m_screen = ChessScreen();
    m_screen.labelsRevision = labels;
    m_screen.moveListRevision = revision;
    m_pictures.clear();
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
    return q(m_game.fieldTableText({column, row}));
}

void ChessShow::say(const QString& text) {
    m_dialogs.message(text);
}

void ChessShow::sayAll(const chess::Outcome& outcome) {
    for (const std::string& message : outcome.messages)
        say(q(message));
}

void ChessShow::setMoveList(const QStringList& lines) {
    m_screen.moveList = lines;
    ++m_screen.moveListRevision;
}

void ChessShow::showGameMoveList() {
    setMoveList(toQt(m_game.moveList()));
    m_screen.markedLine = m_game.markedLine();
}

void ChessShow::clearMoveList(bool visible) {
    setMoveList({});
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
    stage.subtitleWidth = 12 * static_cast<int>(text.size());
    stage.subtitleVisible = true;
}

void ChessShow::loadPagePicture(const QString& name) {
    if (!m_display) return;
    QImage picture = m_pictures.picture(m_content.files, name);
    if (picture.isNull()) return; // a missing picture leaves the page as it is
    const double scale = m_state.page.scaleFactor;
    if (scale != 1.0 && scale > 0)
        picture = picture.scaled(qRound(picture.width() * scale), qRound(picture.height() * scale),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_display->stage().picture = picture.convertToFormat(QImage::Format_RGB32);
}

void ChessShow::paintSquare(chess::Square square, const chess::ChessBoard& board) {
    if (!m_display) return;
    const QImage piece = m_pictures.picture(m_content.files, q(board.pictureName(square)));
    const chess::Point origin = chess::squareOrigin(square);
    const double scale = m_state.page.scaleFactor > 0 ? m_state.page.scaleFactor : 1.0;
    QImage& page = m_display->stage().picture;
    if (page.format() != QImage::Format_RGB32 && page.format() != QImage::Format_ARGB32_Premultiplied)
        page = page.convertToFormat(QImage::Format_RGB32);
    paintPicture(page, piece, QPoint(qRound(origin.x * scale), qRound(origin.y * scale)),
                 qRound(chess::kSquareSize * scale));
}

void ChessShow::paintChanged(const chess::Outcome& outcome) {
    for (const chess::Square square : outcome.changed)
        paintSquare(square, m_game.board());
}

QString ChessShow::filesFolder() const {
    if (!m_lastFolder.isEmpty()) return m_lastFolder;
    if (!m_state.run.panelFolder.isEmpty() && QFileInfo(m_state.run.panelFolder).isDir())
        return m_state.run.panelFolder;
    return m_state.run.startFolder;
}

// ---- the labels ----

void ChessShow::label(const QString& name) {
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
        if (name == QLatin1String("Label23") && m_mode == ChessMode::Viewer) showHelp();
        return;
    }
    hideFieldTable();
    if (name == QLatin1String("Label8")) return setUpGame();
    if (name == QLatin1String("Label28")) return nextMove();
    if (name == QLatin1String("Label7")) return m_mode == ChessMode::Recording ? saveMoves() : delayInput();
    if (name == QLatin1String("Label27")) {
        if (m_mode == ChessMode::Recording) return say(kOnlyInReplay);
        if (m_mode == ChessMode::Replay) loadMoveFile();
        return;
    }
    if (name == QLatin1String("Label23")) return m_mode == ChessMode::Viewer ? showHelp() : switchMode();
}

void ChessShow::key(int key) {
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
    if (forward && programMode() && !firstPage()) return;
    if (m_mode != ChessMode::Recording) {
        m_gameSetUp = false;
        clearMoveList(!(m_mode == ChessMode::Viewer && m_state.show.pageIndex < 2));
    }
    if (forward && m_state.show.pageIndex >= m_state.show.pageCount - 1) return;
    if (!m_steps) return;
    if (forward) {
        if (!m_steps->stepForward()) return;
    } else {
        m_steps->stepBack(false);
    }
    if (!m_content.chessFigures.isEmpty()) loadFigureList();
}

void ChessShow::jump() {
    if (!m_steps) return;
    hideFieldTable();
    m_gameSetUp = false;
    clearMoveList(false);
    m_steps->closeInfoText();
    m_steps->jumpToPage(false);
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
    if (m_gameSetUp) return say(QStringLiteral("Zum Inhaltsverzeichnis mit [G] auf Seite 2 springen !"));
    toggleTextOverlay();
    if (!m_content.chessFigures.isEmpty()) loadFigureList();
}

void ChessShow::toggleTextOverlay() {
    m_state.page.textShown = !m_state.page.textShown;
    if (m_state.page.textShown)
        m_display->showTextOverlay();
    else
        m_display->hideTextOverlay();
}

// ---- the figure list of the page ----

void ChessShow::loadFigureList() {
    m_pageFigures.clear();
    m_standardPosition = true;
    const chess::FigureListResult list = chess::readFigureSection(m_content.chessFigures.toStdString(),
                                                                  chess::sectionName(m_state.show.pageIndex));
    if (list.kind == chess::FigureListResult::Kind::Error) {
        // The show goes on from the initial position rather than ending with the viewer's results.
        say(QStringLiteral("%1\rZeile %2: %3\rDie Grundstellung wird verwendet.")
                .arg(q(list.message))
                .arg(list.errorLine)
                .arg(q(list.errorText)));
        return;
    }
    if (list.kind != chess::FigureListResult::Kind::Pieces) return;
    m_pageFigures = toQt(list.lines);
    m_standardPosition = false;
    for (const chess::Square square : list.placed)
        paintSquare(square, list.board);
}

// ---- [W] ----

void ChessShow::setUpGame() {
    if (firstPage()) return;
    if (m_mode == ChessMode::Viewer && m_gameSetUp &&
        !m_dialogs.question(QStringLiteral("Schacheditor neu initialisieren ?     "), kQuestionCaption))
        return;
    hideFieldTable();
    m_warnedBeforeSetUp = false;

    if (m_mode == ChessMode::Recording) {
        if (!m_dialogs.question(QStringLiteral("Schacheditor initialisieren ?     "), kQuestionCaption))
            return;
        m_game.startRecording();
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
    if (m_display) {
        const QString path = m_content.files.path(m_display->currentTextFile());
        if (!path.isEmpty()) moves = platform::splitLines(platform::readTextFileAnyEncoding(path));
        m_display->restoreFit(); // the page picture without the pieces of the last game
    }
    m_standardPosition = true;
    if (!m_content.chessFigures.isEmpty()) loadFigureList();
    chess::ChessBoard start;
    if (m_standardPosition) {
        start.setInitialPosition();
        loadPagePicture(QStringLiteral("schach0.jpg"));
    } else {
        start = chess::readFigureSection(m_content.chessFigures.toStdString(),
                                         chess::sectionName(m_state.show.pageIndex))
                    .board;
    }
    m_game.setUpReplay(start, toStd(moves));
    m_gameSetUp = true;
    showGameMoveList();
    m_screen.moveListEditable = false;
    m_screen.moveListVisible = true;
}

void ChessShow::setUpLoadedGame() {
    bool standard = true;
    const chess::ChessBoard start = loadedStartBoard(standard);
    loadPagePicture(standard ? QStringLiteral("schach0.jpg") : QStringLiteral("schach00.jpg"));
    if (!standard)
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column)
                if (!start.isEmpty({column, row})) paintSquare({column, row}, start);
    m_loadedSetUpBefore = true;
    m_game.setUpReplay(start, toStd(m_loadedGame));
    m_gameSetUp = true;
    showGameMoveList();
    m_screen.moveListEditable = false;
    m_screen.moveListVisible = true;
}

chess::ChessBoard ChessShow::loadedStartBoard(bool& standard) {
    standard = true;
    chess::ChessBoard board;
    board.setInitialPosition();
    if (m_loadedFigures.isEmpty()) return board;
    const chess::FigureListResult list = chess::readFigureSection(m_loadedFigures.toStdString(), "#02");
    switch (list.kind) {
    case chess::FigureListResult::Kind::Pieces:
        standard = false;
        return list.board;
    case chess::FigureListResult::Kind::Error:
        say(QStringLiteral("%1\rZeile %2: %3\rDie Grundstellung wird verwendet.")
                .arg(q(list.message))
                .arg(list.errorLine)
                .arg(q(list.errorText)));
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
        if (!m_recordingReady || !m_game.canTakeBack()) return;
        const chess::Outcome outcome = m_game.takeBack();
        sayAll(outcome);
        paintChanged(outcome);
        setSideCaption(QString::fromUtf8(m_game.sideToMoveName()));
        showGameMoveList();
        return;
    }
    if (programMode() && !m_gameSetUp && !m_warnedBeforeSetUp) {
        m_warnedBeforeSetUp = true;
        return say(QStringLiteral("Zuerst Schachspiel initialisieren mit [W]"));
    }
    if (!m_gameSetUp) {
        // The second [Z] without [W] plays the loaded game from its start.
        setUpLoadedGame();
    }
    const chess::Outcome white = m_game.replayNextMove();
    sayAll(white);
    paintChanged(white);
    showGameMoveList();
    if (!m_game.blackPending()) return;
    m_window.refresh();
    m_window.wait(m_delayMs);
    say(QStringLiteral("Weiter mit Schwarz"));
    const chess::Outcome black = m_game.replayBlackMove();
    sayAll(black);
    paintChanged(black);
    showGameMoveList();
}

// ---- [V] and [S] ----

void ChessShow::delayInput() {
    const std::optional<QString> answer =
        m_dialogs.input(QStringLiteral("Zugverzögerung in MSec"), QStringLiteral("0 <= MSec <= 10 000"),
                        QString::number(m_delayMs));
    if (!answer) return;
    bool ok = false;
    const int value = answer->trimmed().toInt(&ok);
    m_delayMs = ok && value >= 0 && value <= 10000 ? value : 0;
}

void ChessShow::saveMoves() {
    if (!m_screen.moveListVisible) return;
    if (!m_dialogs.question(QStringLiteral("Schachzüge speichern ?     "), kQuestionCaption)) return;
    const std::optional<QString> path = m_dialogs.saveFileName(
        QStringLiteral("Schachzüge speichern"), QDir(filesFolder()).filePath(QStringLiteral("schach99.txt")),
        QStringLiteral("Textdateien (*.txt)"));
    if (!path) return;
    QStringList lines = m_window.moveListText();
    if (lines.isEmpty()) lines = m_screen.moveList;
    if (!platform::writeCp1252Lines(*path, lines))
        say(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.")
                .arg(QDir::toNativeSeparators(*path)));
}

// ---- [O] and [P] ----

void ChessShow::loadMoveFile() {
    if (!m_fileOpenedOnce)
        say(QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner \r und dann auf gewünschte Datei "
                           "(html,txt,rtf). "));
    const std::optional<QString> path =
        m_dialogs.openFileName(QStringLiteral("Schachzüge laden"), filesFolder(),
                               QStringLiteral("Schachzüge (*.txt *.rtf *.html *.htm);;Alle Dateien (*)"));
    if (!path) return;
    const QFileInfo file(*path);
    if (!file.isFile()) return say(QStringLiteral("Die Datei %1 gibt es nicht.").arg(file.fileName()));
    if (file.size() > kMaxMoveFileBytes)
        return say(QStringLiteral("Die Datei %1 ist zu groß für eine Schachpartie.").arg(file.fileName()));
    bool ok = false;
    const QStringList lines = platform::splitLines(platform::readTextFileAnyEncoding(*path, &ok));
    if (!ok) return say(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(file.fileName()));
    if (!hasMoveLine(lines))
        return say(QStringLiteral("Die Datei %1 enthält keine Schachzüge (Zeilen wie \"1.  e2-e4   e7-e5\").")
                       .arg(file.fileName()));
    m_fileOpenedOnce = true;
    m_lastFolder = file.absolutePath();

    QString figures;
    const QString figureFile = QStringLiteral("f") + file.fileName();
    const ShowFiles folder(file.absolutePath());
    if (const QString figurePath = folder.path(figureFile); !figurePath.isEmpty()) {
        if (QFileInfo(figurePath).size() > kMaxMoveFileBytes) {
            say(QStringLiteral("Die Datei %1 ist zu groß für eine Figurenliste.").arg(figureFile));
        } else {
            figures = platform::readTextFileAnyEncoding(figurePath, &ok);
            if (!ok) {
                figures.clear();
                say(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(figureFile));
            }
        }
    }
    takeLoadedGame(lines, figures);
}

void ChessShow::chooseDemo() {
    const std::optional<QString> answer = m_dialogs.input(
        QStringLiteral("Eingabe"), QStringLiteral(" 1 = Demo1, 2 = Demo2 "), QStringLiteral("1"));
    if (!answer) return;
    const QString choice = answer->trimmed();
    if (choice != QLatin1String("1") && choice != QLatin1String("2")) return;
    const int number = choice.toInt();
    takeLoadedGame(platform::splitLines(q(chess::demoGame(number))),
                   number == 2 ? q(chess::demoProblemFigures()) : QString());
}

void ChessShow::takeLoadedGame(const QStringList& lines, const QString& figures) {
    m_loadedGame = lines;
    m_loadedFigures = figures;
    bool standard = true;
    loadedStartBoard(standard);
    loadPagePicture(standard ? QStringLiteral("schach0.jpg") : QStringLiteral("schach00.jpg"));
    setMoveList(lines);
    m_screen.markedLine = -1;
    m_screen.moveListEditable = false;
    m_screen.moveListVisible = true;
    say(kLoadedHint);
    m_gameSetUp = false;
    m_loadedSetUpBefore = false;
    m_warnedBeforeSetUp = false;
}

// ---- [?] in the chess program mode ----

void ChessShow::switchMode() {
    m_pageFigures.clear();
    m_loadedFigures.clear();
    m_loadedGame.clear();
    clearMoveList(false);
    m_gameSetUp = false;
    m_recordingReady = false;
    m_loadedSetUpBefore = false;
    m_warnedBeforeSetUp = false;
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
    ++m_screen.labelsRevision;
}

// ---- [D] ----

void ChessShow::printAndSave() {
    QStringList lines = m_window.moveListText();
    if (lines.isEmpty()) lines = m_screen.moveList;
    platform::PrintJob text;
    text.title = QStringLiteral("Schachspiel");
    text.lines = lines;
    text.fontPointSize = 10;
    m_dialogs.print(text);
    if (m_display && !m_display->stage().picture.isNull() &&
        m_dialogs.question(QStringLiteral("Soll die Grafik gedruckt werden ?     "), kQuestionCaption)) {
        const QImage& board = m_display->stage().picture;
        platform::PrintJob picture;
        picture.title = QStringLiteral("Schachbrett");
        picture.picture = board.scaled(qRound(board.width() * 0.75), qRound(board.height() * 0.75),
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_dialogs.print(picture);
    }
    if (m_mode != ChessMode::Recording && m_gameSetUp) saveGame();
}

void ChessShow::saveGame() {
    if (!m_dialogs.question(QStringLiteral("Soll das Schachspiel auch gespeichert werden ?     "),
                            kQuestionCaption))
        return;
    const std::optional<QString> answer =
        m_dialogs.input(QStringLiteral("Name des Schachspiels"), QStringLiteral("Angabe ohne Dateiendung"),
                        QStringLiteral("sspiel99"));
    if (!answer) return;
    const QString name = answer->trimmed();
    // The name makes three file names in one folder: no folder parts, nothing hidden.
    if (name.isEmpty() || !ShowFiles::isSafeName(name + QStringLiteral(".txt")) ||
        name.startsWith(QLatin1Char('.')))
        return say(QStringLiteral("\"%1\" ist kein gültiger Name für ein Schachspiel.").arg(name));
    const std::optional<QString> chosen = m_dialogs.saveFileName(
        QStringLiteral("Schachspiel speichern"), QDir(filesFolder()).filePath(name + QStringLiteral(".txt")),
        QStringLiteral("Textdateien (*.txt)"));
    if (!chosen) return;
    const QFileInfo movesFile(*chosen);
    const QDir folder = movesFile.absoluteDir();
    const QString base = movesFile.completeBaseName();

    QStringList moves = m_window.moveListText();
    if (moves.isEmpty()) moves = m_screen.moveList;
    for (qsizetype i = 0; i < moves.size(); ++i)
        if (moves.at(i).contains(QLatin1String("X-Fig"))) {
            // The blank line before the capture area goes with it.
            qsizetype cut = i;
            while (cut > 0 && moves.at(cut - 1).trimmed().isEmpty())
                --cut;
            moves = moves.mid(0, cut);
            break;
        }
    if (!platform::writeCp1252Lines(movesFile.absoluteFilePath(), moves))
        return say(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(movesFile.fileName()));

    QStringList figures = m_mode == ChessMode::Viewer ? m_pageFigures : QStringList();
    if (m_mode == ChessMode::Replay && !m_loadedFigures.isEmpty()) {
        const chess::FigureListResult list = chess::readFigureSection(m_loadedFigures.toStdString(), "#02");
        figures = toQt(list.lines);
    }
    while (!figures.isEmpty() && figures.last().trimmed().isEmpty())
        figures.removeLast();
    if (!figures.isEmpty()) {
        const QString figureName = QStringLiteral("f") + base + QStringLiteral(".txt");
        QStringList section{QStringLiteral("#02")};
        section << figures << QStringLiteral("#0");
        if (!platform::writeCp1252Lines(folder.filePath(figureName), section))
            return say(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(figureName));
        say(QStringLiteral("Figuren-Datei = ") + figureName);
    }
    if (m_display) {
        platform::JpegDecoder encoder;
        const QString pictureName = base + QStringLiteral(".jpg");
        if (!encoder.encodeFile(m_display->stage().picture, folder.filePath(pictureName), 90))
            return say(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(pictureName));
    }
    QDir::setCurrent(m_content.files.folder());
    say(QStringLiteral("Schachspiel als .txt- und .jpg-Datei gspeichert !"));
}

// ---- the mouse on the board ----

void ChessShow::mouseDown(QPoint at, bool rightButton) {
    const double scale = m_state.page.scaleFactor > 0 ? m_state.page.scaleFactor : 1.0;
    const int x = static_cast<int>(at.x() / scale);
    const int y = static_cast<int>(at.y() / scale);
    if (rightButton) return say(q(chess::rightClickText(m_game.board(), x, y)));
    if (m_mode != ChessMode::Recording || firstPage()) return;
    if (!m_recordingReady) return say(QStringLiteral("Zuerst Schachspiel initialisieren mit [W]"));
    const chess::Outcome outcome = m_game.clickAt(x, y, [this] {
        const std::optional<QString> answer = m_dialogs.input(
            QStringLiteral("Eingabe"), QStringLiteral("Bauernumwandlung in D,T,L,S"), QStringLiteral("D"));
        return (answer ? *answer : QStringLiteral("D")).toStdString();
    });
    sayAll(outcome);
    paintChanged(outcome);
    setSideCaption(QString::fromUtf8(m_game.sideToMoveName()));
    showGameMoveList();
}

} // namespace runner
