// `lumashow-chess replay` through the real program: the demo problem replayed
// to its final position, and the first half-move that cannot be played.

#include "chesstool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The exit code starts at -1, a value no test expects, so a run that never finished fails each
// comparison with 0, 1 or 2.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool once and blocks until it ends. The word replay is put in front of the given
// arguments, so callers pass just what follows it. The two output streams are kept apart, because
// the tests compare board text and messages separately.
ToolRun chessTool(const QStringList& arguments) {
    QProcess p;
    p.start(QString::fromUtf8(kChessTool), QStringList{QStringLiteral("replay")} + arguments);
    ToolRun run;
    // A start failure or a run longer than twenty seconds returns the untouched result: exit code
    // -1 and both texts empty.
    if (!p.waitForFinished(20000)) return run;
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput().toStdString();
    run.err = p.readAllStandardError().toStdString();
    return run;
}

QString demoFile(const char* name) {
    return QDir(QString::fromUtf8(kChessDemoFolder)).filePath(QString::fromLatin1(name));
}

// Compares both streams as whole texts, so a change in spacing or order shows up too. The captured
// pieces follow from the moves: white gives up a rook on h8 in move 1 and another in move 3, hence
// T,T, for white and an empty list for black. The final board is listed rank by rank from the
// first, each rank from a to h.
TEST(ChessTool, ReplaysTheDemoProblemToItsFinalPosition) {
    const ToolRun run = chessTool({QStringLiteral("--figures"), demoFile("fpartie2.txt"),
                                   QStringLiteral("--page"), QStringLiteral("2"), demoFile("partie2.txt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Schachproblem: \n"
                       "Weiß ist am Zug und gewinnt\n"
                       ">1.  Th4-h8+   Kg8xh8\n"
                       ">2.  Sh2-g4+   Kh8-g8\n"
                       ">3.  Th1-h8+   Kg8xh8\n"
                       ">4.  g6-g7+    Kh8-g8\n"
                       ">5.  Sg4-h6++\n"
                       "\n"
                       "X-Figuren weiß:\n"
                       "T,T,\n"
                       "\n"
                       "X-Figuren schwarz:\n"
                       "\n"
                       "\n"
                       "#01\n"
                       "a2,TS\nc2,SS\na3,BW\nd3,BS\na4,KW\nc4,LS\nf5,LW\na6,BS\nd6,BS\nf6,BW\nh6,SW\n"
                       "c7,BS\ng7,BW\nb8,TS\ng8,KS\n"
                       "#0\n");
    // Black is announced after each of white's first four half-moves. The fifth line has no black
    // half-move, so the end of the game takes the place of a fifth announcement.
    EXPECT_EQ(run.err,
              "message: Weiter mit Schwarz\nmessage: Weiter mit Schwarz\nmessage: Weiter mit Schwarz\n"
              "message: Weiter mit Schwarz\nmessage: Spiel-Ende von Schwarz !\n");
}

TEST(ChessTool, ReadsMoveFilesIn1252AndInUtf8WithAByteOrderMark) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The first text holds ü as the single byte fc, the second as the UTF-8 pair c3 bc after a
    // byte order mark. The third puts the mark directly before the move number. Its literal is
    // split because a hex escape takes in all hex digits that follow, so the 1 of the move number
    // would otherwise become part of the escape.
    const QByteArray cases[] = {"Partie M\xfcller\r\n1. e2-e4 e7-e5\r\n",
                                "\xef\xbb\xbfPartie M\xc3\xbcller\r\n1. e2-e4 e7-e5\r\n",
                                "\xef\xbb\xbf"
                                "1. e2-e4 e7-e5\r\n"};
    for (const QByteArray& moves : cases) {
        const QString path = folder.filePath(QStringLiteral("zuege.txt"));
        QFile file(path);
        // The same file name serves each pass, so the old content must be cut off first. The close
        // below flushes the bytes before the tool opens the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(moves);
        file.close();
        const ToolRun run = chessTool({path});
        EXPECT_EQ(run.exitCode, 0) << moves.toStdString();
        const std::string played = ">1. e2-e4 e7-e5\n";
        EXPECT_NE(run.out.find(played), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("\xef\xbb\xbf"), std::string::npos);
        if (moves.contains("Partie")) {
            // Searching backwards from position 0 can match only at the very start, so this also
            // proves that nothing precedes the title.
            EXPECT_EQ(run.out.rfind("Partie M\xc3\xbcller\n", 0), 0u) << run.out;
        }
    }
}

TEST(ChessTool, TheFirstHalfMoveThatCannotBePlayedEndsTheReplay) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The rows fail at different stages: rank 9 does not exist, the bishop's way from b5 to e8 is
    // blocked by the pawn on d7, e6 is empty because the pawn still stands on e7, and a pawn
    // cannot advance three squares.
    const struct {
        const char* moves;
        const char* message;
    } cases[] = {
        {"1. e2-e4 e7-e5\r\n2. Sg9-f3 Sb8-c6\r\n", "message: Falsche Y-UrPosition von Weiß !\n"},
        {"1. e2-e4 e7-e5\r\n2. Lf1-b5 Lf8-b4\r\n3. Lb5-e8\r\n", "message: Ungültiger Zug (Lws)\n"},
        {"1. e2-e4 e6-e5\r\n", "message: Kein Stein von Schwarz auf e6 !\n"},
        {"1. e2-e5\r\n", "message: Ungültiger Zug (Bw)\n"}, // a last line with one half-move
    };
    for (const auto& row : cases) {
        const QString path = folder.filePath(QStringLiteral("zuege.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.moves);
        file.close();
        const ToolRun run = chessTool({path});
        EXPECT_EQ(run.exitCode, 1) << row.moves;
        // The refusal is the last message: the replay ends there.
        const std::string message = row.message;
        // The length is compared first, since the unsigned subtraction would wrap around if the
        // output were shorter than the message.
        EXPECT_TRUE(run.err.size() >= message.size() &&
                    run.err.compare(run.err.size() - message.size(), message.size(), message) == 0)
            << row.moves << run.err;
    }
    // Exit code 2 stands for missing arguments or unreadable files, as opposed to 1 for a move
    // that is refused.
    EXPECT_EQ(chessTool({}).exitCode, 2);
    EXPECT_EQ(chessTool({folder.filePath(QStringLiteral("fehlt.txt"))}).exitCode, 2);
    // A folder named as a file is refused like a missing file (reading it aborted the tool).
    const std::string path = folder.path().toStdString();
    const ToolRun movesFolder = chessTool({folder.path()});
    EXPECT_EQ(movesFolder.exitCode, 2);
    EXPECT_EQ(movesFolder.err, "Die Zugdatei " + path + " kann nicht gelesen werden.\n");
    // The move file left by the last pass of the loop exists, so the folder given as figure list
    // is the only unreadable input here.
    const ToolRun figuresFolder =
        chessTool({QStringLiteral("--figures"), folder.path(), folder.filePath(QStringLiteral("zuege.txt"))});
    EXPECT_EQ(figuresFolder.exitCode, 2);
    EXPECT_EQ(figuresFolder.err, "Die Figurenliste " + path + " kann nicht gelesen werden.\n");
}

TEST(ChessTool, AFigureListErrorIsTheViewersMessageAndItsLine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Returns the full path of the written file. The local QFile closes when the lambda returns,
    // so the text is on disk before the tool starts. EXPECT is used because ASSERT cannot return
    // from a function that yields a value.
    const auto write = [&](const char* name, const char* text) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    const QString figures = write("figuren.txt", "#01\r\ne1,KW\r\ni9,KW\r\n#0\r\n");
    const QString moves = write("zuege.txt", "1. e1-e2\r\n");
    const ToolRun run = chessTool({QStringLiteral("--figures"), figures, moves});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "message: Abbruch: Schachfiguren-Lesefehler X!\nZeile 3: i9,KW\n");
}

} // namespace
