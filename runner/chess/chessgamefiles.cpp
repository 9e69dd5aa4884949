/*
 * Moves games between the dialogs, the disk and the show's state. A file or a demo ends in
 * takeLoadedGame, which stores moves and figures, picks the page picture and clears the set-up
 * flags; a cancelled dialog or a refused move file returns before the current game is touched.
 * Saving and printing start from shownMoveList, so they take what the user typed while recording.
 * saveGame writes up to three files that share one base name, and the figure list gets the name
 * under which loadMoveFile looks for it.
 */
#include "runner/chess/chessshow.h"

#include "chess/demogames.h"
#include "runner/chess/chesstexts.h"
#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <Qt>

// The chess show's games on paper and on disk: [S] saves the recorded moves,
// [O] and [P] load a game to replay, [D] prints the game and saves it with
// its figure list and board picture.

namespace runner {

namespace {

const QString kLoadedHint = QStringLiteral(
    "Schachspiel mit Schalter [W] initialisieren\rDann mit Schalter [Z] automatisch abspielen");
// A move file larger than this is no move list (a picture or a program picked by mistake).
constexpr qint64 kMaxMoveFileBytes = 1 << 20;

// A move list holds at least one line that starts with a move number and ".".
bool hasMoveLine(const QStringList& lines) {
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        qsizetype digits = 0;
        while (digits < t.size() && t.at(digits).isDigit())
            ++digits;
        // "1.  e2-e4" passes with one digit, "e2-e4" has none. The size test keeps at() in range
        // for a line of digits only, such as "12".
        if (digits > 0 && digits < t.size() && t.at(digits) == QLatin1Char('.')) return true;
    }
    return false;
}

} // namespace

// The folder of the last loaded game goes first, then the panel folder if it still exists, then
// the start folder.
QString ChessShow::filesFolder() const {
    if (!m_lastFolder.isEmpty()) return m_lastFolder;
    if (!m_state.run.panelFolder.isEmpty() && QFileInfo(m_state.run.panelFolder).isDir())
        return m_state.run.panelFolder;
    return m_state.run.startFolder;
}

// The window returns an empty list unless the move list is editable, and then the screen's own
// list counts. A field the user has emptied still gives one empty line, so it is taken as typed
// text.
QStringList ChessShow::shownMoveList() const {
    QStringList lines = m_window.moveListText();
    return lines.isEmpty() ? m_screen.moveList : lines;
}

// ---- [S] ----

void ChessShow::saveMoves() {
    if (!m_screen.moveListVisible) return;
    if (!m_dialogs.question(QStringLiteral("Schachzüge speichern ?     "), kQuestionCaption)) return;
    const std::optional<QString> path = m_dialogs.saveFileName(
        QStringLiteral("Schachzüge speichern"), QDir(filesFolder()).filePath(QStringLiteral("schach99.txt")),
        QStringLiteral("Textdateien (*.txt)"));
    if (!path) return;
    if (!platform::writeCp1252Lines(*path, shownMoveList()))
        say(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.")
                .arg(QDir::toNativeSeparators(*path)));
}

// ---- [O] and [P] ----

void ChessShow::loadMoveFile() {
    // The hint comes back at each call until a file has passed all checks below, not just until
    // the dialog was opened once.
    if (!m_fileOpenedOnce)
        say(QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner \r und dann auf gewünschte Datei "
                           "(html,txt,rtf). "));
    const std::optional<QString> path =
        m_dialogs.openFileName(QStringLiteral("Schachzüge laden"), filesFolder(),
                               QStringLiteral("Schachzüge (*.txt *.rtf *.html *.htm);;Alle Dateien (*)"));
    if (!path) return;
    const QFileInfo file(*path);
    if (!file.isFile()) return say(QStringLiteral("Die Datei %1 gibt es nicht.").arg(file.fileName()));
    // Tested before reading, so a huge file is never pulled into memory. Exactly 1048576 bytes
    // still pass.
    if (file.size() > kMaxMoveFileBytes)
        return say(QStringLiteral("Die Datei %1 ist zu groß für eine Schachpartie.").arg(file.fileName()));
    bool ok = false;
    const QStringList lines = platform::splitLines(platform::readTextFileAnyEncoding(*path, &ok));
    if (!ok) return say(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(file.fileName()));
    if (!hasMoveLine(lines))
        return say(QStringLiteral("Die Datei %1 enthält keine Schachzüge (Zeilen wie \"1.  e2-e4   e7-e5\").")
                       .arg(file.fileName()));
    // The file is accepted from here on: the hint stays away and the next dialog starts in this
    // folder.
    m_fileOpenedOnce = true;
    m_lastFolder = file.absolutePath();

    QString figures;
    // "partie.txt" has its figure list in "fpartie.txt" in the same folder. The extension is kept,
    // so "partie.rtf" looks for "fpartie.rtf". An empty path means there is no list, and the game
    // loads without a message.
    const QString figureFile = QStringLiteral("f") + file.fileName();
    const ShowFiles folder(file.absolutePath());
    if (const QString figurePath = folder.path(figureFile); !figurePath.isEmpty()) {
        if (QFileInfo(figurePath).size() > kMaxMoveFileBytes) {
            say(QStringLiteral("Die Datei %1 ist zu groß für eine Figurenliste.").arg(figureFile));
        } else {
            // A figure list that is too large or unreadable is reported but does not stop the
            // load; the moves are then taken with empty figures.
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
    // Only "1" and "2" get past this line, so toInt() below cannot fail.
    if (choice != QLatin1String("1") && choice != QLatin1String("2")) return;
    const int number = choice.toInt();
    // Demo 2 brings its own figure list, demo 1 passes an empty one.
    takeLoadedGame(platform::splitLines(fromStd(chess::demoGame(number))),
                   number == 2 ? fromStd(chess::demoProblemFigures()) : QString());
}

void ChessShow::takeLoadedGame(const QStringList& lines, const QString& figures) {
    m_loadedGame = lines;
    m_loadedFigures = figures;
    bool standard = true;
    // Called for the flag it sets: "standard" decides which of the two page pictures is loaded.
    loadedStartBoard(standard);
    loadPagePicture(standard ? QStringLiteral("schach0.jpg") : QStringLiteral("schach00.jpg"));
    setMoveList(lines);
    // -1 marks no line, and the window then leaves the text cursor alone.
    m_screen.markedLine = -1;
    // With editing off, shownMoveList returns the loaded lines and no longer the text in the
    // window.
    m_screen.moveListEditable = false;
    m_screen.moveListVisible = true;
    say(kLoadedHint);
    // A loaded game counts as not set up until [W] is used, as the hint says. Until then
    // printAndSave does not offer to save it.
    m_gameSetUp = false;
    m_loadedSetUpBefore = false;
    m_warnedBeforeSetUp = false;
}

// ---- [D] ----

void ChessShow::printAndSave() {
    platform::PrintJob text;
    text.title = QStringLiteral("Schachspiel");
    text.lines = shownMoveList();
    text.fontPointSize = 10;
    m_dialogs.print(text);
    if (m_display && !m_display->stage().picture.isNull() &&
        m_dialogs.question(QStringLiteral("Soll die Grafik gedruckt werden ?     "), kQuestionCaption)) {
        const QImage& board = m_display->stage().picture;
        platform::PrintJob picture;
        picture.title = QStringLiteral("Schachbrett");
        // Both sides shrink to three quarters, so a picture of 800 by 600 prints as 600 by 450.
        picture.picture = board.scaled(qRound(board.width() * 0.75), qRound(board.height() * 0.75),
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_dialogs.print(picture);
    }
    // A game being recorded is not saved here; saveMoves does that.
    if (m_mode != ChessMode::Recording && m_gameSetUp) saveGame();
}

// Writes moves, figures and picture in this order. The first failure is reported and ends the
// method, and files written before it stay on disk.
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
    // The path from the dialog wins over the name typed before. Folder and base name both come
    // from it, so the files end up side by side.
    const QFileInfo movesFile(*chosen);
    const QDir folder = movesFile.absoluteDir();
    // Only the last suffix is dropped: "partie.v2.txt" gives "partie.v2".
    const QString base = movesFile.completeBaseName();

    QStringList moves = shownMoveList();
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

    // The viewer takes the figures of its page, a replay those loaded with the game. Without
    // either the list stays empty and no figure file is written.
    QStringList figures = m_mode == ChessMode::Viewer ? m_pageFigures : QStringList();
    if (m_mode == ChessMode::Replay && !m_loadedFigures.isEmpty()) {
        const chess::FigureListResult list = chess::readFigureSection(m_loadedFigures.toStdString(), "#02");
        figures = linesFromStd(list.lines);
    }
    // A list of blank lines only shrinks to nothing here and counts as no figures.
    while (!figures.isEmpty() && figures.last().trimmed().isEmpty())
        figures.removeLast();
    if (!figures.isEmpty()) {
        const QString figureName = QStringLiteral("f") + base + QStringLiteral(".txt");
        // "#02" opens the section under the same key that readFigureSection is given above, and
        // "#0" closes it, so the saved list can be loaded again.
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
    // This changes the working directory of the whole process. It is reached only when no write
    // has failed, since each failure returns earlier.
    QDir::setCurrent(m_content.files.folder());
    say(QStringLiteral("Schachspiel als .txt- und .jpg-Datei gspeichert !"));
}

} // namespace runner
