// The chess show offscreen: the show logic over a show folder with one-colour
// pictures, the navigator routing the labels to the chess show, scripted dialogs.

#include "runner/chess/chessshow.h"
#include "runner/loadshow.h"
#include "runner/navigation.h"
#include "support/headlessapp.h"
#include "system/jpegdecoder.h"
#include "system/scripteddialogs.h"
#include "system/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using runner::ChessMode;

// Each picture of the show one colour, so a square shows which picture was painted there.
QColor pictureColour(const QString& name) {
    // Pieces are told apart by file name: piece, its colour, the colour of the square. "schachBWW"
    // is a white pawn on a light square, "schachW" an empty light square.
    if (name == QLatin1String("schachW.jpg")) return {240, 220, 180};
    if (name == QLatin1String("schachS.jpg")) return {180, 130, 100};
    if (name == QLatin1String("schachBWW.jpg")) return {0, 0, 255};
    if (name == QLatin1String("schachBSS.jpg")) return {255, 0, 0};
    if (name == QLatin1String("schachBSW.jpg")) return {255, 255, 0};
    // This green is shared by every other piece picture, a white pawn on a dark square included. A
    // match proves that such a piece was painted, not which one; tests that need to know also read
    // the board's cell.
    return {0, 160, 0}; // the other pieces
}

// Breaks a circle: the display and navigator need a chess port when they are built, but the chess
// show is built after them. The port exists first and gets its pointer later. It does not own the
// show, and the pointer has to be set before any call arrives.
class Forward : public runner::ChessPort {
public:
    runner::ChessShow* show = nullptr;
    void setupChess() override { show->setUp(); }
    void chessLabel(const QString& label) override { show->label(label); }
    void chessKey(int key) override { show->key(key); }
};

class Window : public runner::ChessWindow {
public:
    // Waits are recorded instead of slept, so a test with a delay runs at full speed and can check
    // the exact durations.
    QList<int> waits;
    bool framed = true;
    // Lets a test look at the game at the very moment the show asks for a repaint; left empty,
    // refresh does nothing.
    std::function<void()> onRefresh;
    void refresh() override {
        if (onRefresh) onRefresh();
    }
    void wait(int ms) override { waits << ms; }
    bool isFramed() const override { return framed; }
    void setFramed(bool f) override { framed = f; }
    // A fixed place for the [Z] label, from which the demo test works out where a dialog must
    // appear.
    std::optional<QPoint> nextMoveLabelOrigin() const override { return QPoint(860, 706); }
};

class ChessRig {
public:
    // program: the show has schach1.jpg (the chess program mode).
    explicit ChessRig(bool program, const QString& figures = {}) {
        headless::guiApplication();
        folder = dir.path();
        // Start folder and show folder are both the temporary one, so pictures, texts and saved
        // games stay together there.
        state.run.startFolder = folder;
        state.run.showFolder = folder;
        QStringList names{QStringLiteral("schach0.jpg"), QStringLiteral("schach00.jpg"),
                          QStringLiteral("schachW.jpg"), QStringLiteral("schachS.jpg")};
        // Six pieces, two piece colours and two square colours give the 24 piece pictures.
        for (const char piece : {'T', 'S', 'L', 'D', 'K', 'B'})
            for (const char colour : {'W', 'S'})
                for (const char square : {'W', 'S'})
                    names
                        << QStringLiteral("schach%1%2%3.jpg").arg(QChar(piece), QChar(colour), QChar(square));
        // The prefix "schach0" matches the two full-size stage pictures; the others are squares of
        // 65 by 65 pixels.
        for (const QString& name : names)
            writePicture(name, name.startsWith(QLatin1String("schach0")) ? QSize(1024, 768) : QSize(65, 65),
                         name.startsWith(QLatin1String("schach0")) ? QColor(60, 70, 90)
                                                                   : pictureColour(name));
        writePicture(QStringLiteral("partie.jpg"), {1024, 768}, QColor(60, 70, 90));
        // The game text has the same base name as the picture of the second page. Its last move
        // has no black half, so a replay ends after Sg1-f3.
        writeText(QStringLiteral("partie.txt"), QStringLiteral("1.  e2-e4   e7-e5\r\n2.  Sg1-f3\r\n"));
        // Written only for the program mode, together with the first page entry that names it
        // below.
        if (program) writePicture(QStringLiteral("schach1.jpg"), {1024, 768}, QColor(60, 70, 90));
        if (!figures.isEmpty()) writeText(QStringLiteral("fschach.txt"), figures);
        // Both lines come before loadShow: the ports handed over there reach the chess show
        // through this pointer, and the show needs its display and page steps.
        forward.show = &show;
        show.attach(display, navigator.steps());
        runner::loadShow(
            state, content,
            {program ? QStringLiteral("schach1.jpg; ZUGWERK") : QStringLiteral("schach0.jpg; Schach"),
             QStringLiteral("partie.jpg; Partie")},
            ports(), dialogs);
        navigator.steps().startShowPages();
    }

    runner::ShowPorts ports() { return runner::ShowPorts{.chess = forward}; }
    // Returns void because ASSERT_TRUE needs that. On failure it leaves only this method; the
    // caller goes on with the file missing.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The game files are read as code page 1252, so the text is converted before it is written.
    void writeText(const QString& name, const QString& text) const { write(name, platform::toCp1252(text)); }
    void writePicture(const QString& name, QSize size, QColor colour) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // JPEG is lossy even at quality 95, so the colours read back are compared with a tolerance
        // and not for equality.
        platform::JpegDecoder encoder;
        write(name, encoder.encode(image, 95));
    }

    // The colour in the middle of a square of the stage picture ("e4").
    QColor at(const char* square) const {
        const chess::Square s = *chess::squareFromName(square);
        const chess::Point origin = chess::squareOrigin(s);
        // A square is 65 pixels wide, so 32 pixels in from its origin is the middle, clear of the
        // edges.
        return display.stage().picture.pixelColor(origin.x + 32, origin.y + 32);
    }
    void click(const char* square, bool right = false) {
        // Clicks the same middle pixel that at() samples, in stage coordinates, so the show has to
        // find the square by itself.
        const chess::Point origin = chess::squareOrigin(*chess::squareFromName(square));
        show.mouseDown({origin.x + 32, origin.y + 32}, right);
    }
    // One step forward from the first page, to page index 1. Clicks and painted squares need this
    // page first.
    void toBoardPage() { navigator.label4Click(); }
    QStringList messages() const { return dialogs.messages(); }
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().last(); }
    // An index past the end gives an empty string, so a missing line shows as a failed comparison
    // and not as a crash.
    QString moveLine(int index) const { return show.screen().moveList.value(index); }

    // The order of these members matters. They are built from top to bottom: ports() reads
    // forward, so forward stands before the display and navigator, and the show comes after the
    // state, content, dialogs and window it is given. The temporary folder is first and so is
    // removed last, after everything that uses it.
    QTemporaryDir dir;
    QString folder;
    runner::ShowState state;
    runner::ShowContent content;
    platform::ScriptedDialogs dialogs;
    Window window;
    Forward forward;
    runner::PageDisplay display{state, content, ports(), dialogs, platform::ScreenInfo::of(1024, 768)};
    runner::Navigator navigator{state, content, display, ports(), dialogs};
    runner::ChessShow show{state, content, dialogs, window};
};

// Each channel may differ by up to 23. The closest pair of picture colours, the empty light and
// dark squares, is 60 apart in red, so the tolerance cannot confuse them.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}
#define EXPECT_COLOUR(actual, expected) EXPECT_TRUE(near(actual, expected)) << qPrintable((actual).name())

// Joins caption and hint so that one comparison covers both. A label missing from the mode's table
// gives "(unchanged)", which means the mode leaves its text alone.
QString captionOf(ChessMode mode, const char* label) {
    for (const runner::ChessLabelText& text : runner::chessLabelTexts(mode))
        if (QLatin1String(text.name) == QLatin1String(label))
            return text.caption + QStringLiteral(" ") + text.toolTip;
    return QStringLiteral("(unchanged)");
}

TEST(ChessModes, LabelsTakeTheCaptionsAndHintsOfTheMode) {
    struct Case {
        const char* label;
        const char* viewer;
        const char* recording;
        const char* replay;
    };
    // Label28 shows why the mode matters: the same label plays the next move in the viewer and the
    // replay but corrects moves while recording.
    const Case cases[] = {
        {"Label8", "[W] Schachspiel", "[W] Schacheditor initialisieren", "[W] Schachspiel"},
        {"Label28", "[Z] Schachzug", "[Z] Schachzüge korrigieren", "[Z] Schachzug"},
        {"Label7", "[V] Verzögerung", "[S] Schachzüge speichern", "[V] Verzögerung"},
        {"Label27", "(unchanged)", "[O] Schachzüge laden", "[O] Schachzüge laden"},
        {"Label9", "(unchanged)", "[P] Demo-Schachpartie", "[P] Demo-Schachpartie"},
        {"Label23", "[?] Hilfstext", "[?] Programm-Modus wählen", "[?] Programm-Modus wählen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captionOf(ChessMode::Viewer, c.label), QString::fromUtf8(c.viewer)) << c.label;
        EXPECT_EQ(captionOf(ChessMode::Recording, c.label), QString::fromUtf8(c.recording)) << c.label;
        EXPECT_EQ(captionOf(ChessMode::Replay, c.label), QString::fromUtf8(c.replay)) << c.label;
    }
}

TEST(ChessModes, ShowKindChoosesTheModeAndQuestionMarkSwitchesTheProgramMode) {
    ChessRig viewer(false);
    EXPECT_EQ(viewer.show.mode(), ChessMode::Viewer);
    // In the viewer this label opens the help text; in the program mode below the same click
    // switches between recording and replay.
    viewer.navigator.label23Click();
    EXPECT_TRUE(viewer.lastMessage().contains(QStringLiteral(" [ F1 ] ... interne Feldtabelle e/a ")));

    ChessRig program(true);
    EXPECT_EQ(program.show.mode(), ChessMode::Recording);
    // [O] and [P] belong to the replay mode; [<] and [G] are locked in the program mode.
    program.toBoardPage();
    program.navigator.label27Click();
    program.navigator.label9Click();
    program.navigator.label5Click();
    // The whole list is compared, so this also proves that turning to the board page raised no
    // message.
    EXPECT_EQ(program.messages(), (QStringList{QStringLiteral("Nur im Abspielmodus möglich!"),
                                               QStringLiteral("Nur im Abspielmodus möglich!"),
                                               QStringLiteral("LUMAVIS-Funktion gesperrt !")}));
    // [>] on a page after the first stays.
    program.toBoardPage();
    EXPECT_EQ(program.state.show.pageIndex, 1);

    // The number is kept because only its growth is tested: a higher revision is the sign that the
    // label texts changed with the mode.
    const int labels = program.show.screen().labelsRevision;
    program.navigator.label23Click();
    EXPECT_EQ(program.show.mode(), ChessMode::Replay);
    EXPECT_GT(program.show.screen().labelsRevision, labels);
    EXPECT_EQ(program.display.stage().subtitle,
              QStringLiteral("Schach abspielen - Initialisierung mit [ W ] - Schachzug mit [ Z ]"));
    EXPECT_TRUE(program.lastMessage().startsWith(QStringLiteral("ZUGWERK - Abspielmodus\r")));
    EXPECT_FALSE(program.show.screen().moveListVisible);
    // A second press returns to recording, where the counter shows the side to move.
    program.navigator.label23Click();
    EXPECT_EQ(program.show.mode(), ChessMode::Recording);
    EXPECT_EQ(program.display.stage().counter, QStringLiteral("weiß"));
}

TEST(ChessRecording, MovesByClicksArePaintedWrittenAndTakenBack) {
    ChessRig rig(true);
    rig.toBoardPage();
    // Clicked before [W] on purpose: without a set-up game the click must end in the hint and
    // start no move.
    rig.click("e2");
    EXPECT_EQ(rig.lastMessage(), QStringLiteral("Zuerst Schachspiel initialisieren mit [W]"));
    // Answers the question that [W] asks before it sets the board up; it has to be scripted before
    // the click.
    rig.dialogs.setAnswers({QStringLiteral("ja")});
    rig.navigator.label8Click();
    ASSERT_TRUE(rig.show.screen().moveListVisible);
    EXPECT_TRUE(rig.show.screen().moveListEditable);

    rig.click("e2");
    rig.click("e4");
    // The move stands at index 1, since the list has one line before it. Black's answer is later
    // added to the same line, and move 2 opens index 2.
    EXPECT_EQ(rig.moveLine(1), QStringLiteral("1. e2-e4"));
    EXPECT_COLOUR(rig.at("e4"), pictureColour(QStringLiteral("schachBWW.jpg")));
    // e2 is a light square, so once the pawn has left, the plain light picture must be back.
    EXPECT_COLOUR(rig.at("e2"), pictureColour(QStringLiteral("schachW.jpg")));
    EXPECT_EQ(rig.display.stage().counter, QStringLiteral("schwarz"));

    rig.click("d7");
    rig.click("d5");
    EXPECT_EQ(rig.moveLine(1), QStringLiteral("1. e2-e4    d7-d5"));
    EXPECT_COLOUR(rig.at("d5"), pictureColour(QStringLiteral("schachBSW.jpg")));

    // The capture, then its take-back: both pawns and their squares as before.
    rig.click("e4");
    rig.click("d5");
    EXPECT_EQ(rig.moveLine(2), QStringLiteral("2. e4xd5"));
    EXPECT_COLOUR(rig.at("d5"), pictureColour(QStringLiteral("schachBWW.jpg")));
    // In the recording mode this label takes back one half move, here only White's capture, so
    // White is to move again.
    rig.navigator.label28Click();
    EXPECT_EQ(rig.lastMessage(), QStringLiteral("Korrektur des letzten Schachzugs!"));
    EXPECT_COLOUR(rig.at("d5"), pictureColour(QStringLiteral("schachBSW.jpg")));
    EXPECT_COLOUR(rig.at("e4"), pictureColour(QStringLiteral("schachBWW.jpg")));
    EXPECT_EQ(rig.display.stage().counter, QStringLiteral("weiß"));

    // A refused move leaves the pawn where it was; a right click tells the cell.
    rig.click("e4");
    // Two squares ahead from row 4 is no double step, so the white pawn rule refuses it; its label
    // appears in the message.
    rig.click("e6");
    EXPECT_EQ(rig.lastMessage(), QStringLiteral("Ungültiger Zug (Bw)"));
    EXPECT_COLOUR(rig.at("e4"), pictureColour(QStringLiteral("schachBWW.jpg")));
    rig.click("e1", true);
    // Square name, colour of the square, then the piece: e1 is dark and holds the white king.
    EXPECT_EQ(rig.lastMessage(), QStringLiteral("e1 , S , KW"));

    // F1 shows the field table with the last target marked.
    rig.navigator.formKeyUp(Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(rig.show.screen().fieldTableVisible);
    // Column 4, row 5 is d5, both counted from 1. The star is still there after the take-back, and
    // the refused try at e6 did not move it.
    EXPECT_EQ(rig.show.fieldTableText(4, 5), QStringLiteral("BS*"));
}

TEST(ChessReplay, DemoTwoPlaysToTheMateWithTheDelay) {
    ChessRig rig(true);
    rig.toBoardPage();
    rig.navigator.label23Click();
    // Answers are used in the order of the dialogs: two for the delay, then the number of the demo
    // game for [P].
    rig.dialogs.setAnswers({QStringLiteral("20000"), QStringLiteral("250"), QStringLiteral("2")});
    rig.navigator.label7Click(); // out of range: no delay
    EXPECT_EQ(rig.show.delay(), 0);
    rig.navigator.label7Click();
    EXPECT_EQ(rig.show.delay(), 250);
    // The order counts: [P] chooses the game and [W] sets it up; only then can [Z] play it.
    rig.navigator.label9Click();
    rig.navigator.label8Click();
    // Drops the messages of the preparation, so the counts and the list below start with the first
    // move.
    rig.dialogs.clear();
    // What the viewer sees whenever the window shows the board: the mate must
    // be on it before the box that ends the game.
    QStringList seen;
    // Each entry holds the number of messages so far and the content of h6. "4 SWS" means the
    // knight was on h6 at a repaint after the four "Weiter mit Schwarz" and before the fifth
    // message, the one that ends the game.
    rig.window.onRefresh = [&] {
        seen << QString::number(rig.messages().size()) + QLatin1Char(' ') +
                    QString::fromStdString(rig.show.game().board().cell(*chess::squareFromName("h6")));
    };
    // Four presses play both halves, the fifth plays the mate, and the sixth only reports that the
    // game is over.
    for (int move = 1; move <= 6; ++move)
        rig.navigator.label28Click();
    EXPECT_TRUE(seen.contains(QStringLiteral("4 SWS"))) << seen.join(u'|').toStdString();
    EXPECT_EQ(
        rig.messages(),
        (QStringList{QStringLiteral("Weiter mit Schwarz"), QStringLiteral("Weiter mit Schwarz"),
                     QStringLiteral("Weiter mit Schwarz"), QStringLiteral("Weiter mit Schwarz"),
                     QStringLiteral("Spiel-Ende von Schwarz !"), QStringLiteral("Schachspiel beendet !")}));
    // One wait for each of the four moves with a black answer; the mating move and the press after
    // the end add none.
    EXPECT_EQ(rig.window.waits, (QList<int>{250, 250, 250, 250}));
    // "Weiter mit Schwarz" stands beside the [Z] label, not over the board.
    EXPECT_EQ(rig.dialogs.records().front().at, QPoint(860 - 64, 706 - 72));
    EXPECT_EQ(rig.show.game().board().cell(*chess::squareFromName("h6")), "SWS");
    EXPECT_COLOUR(rig.at("h6"), pictureColour(QStringLiteral("schachSWS.jpg")));
    // h8 is dark and empty at the end, so it shows the plain dark square.
    EXPECT_COLOUR(rig.at("h8"), pictureColour(QStringLiteral("schachS.jpg")));
    EXPECT_TRUE(rig.moveLine(6).startsWith(QStringLiteral(">5.")));
}

TEST(ChessReplay, MoveFilesAreCheckedBeforeTheyAreLoaded) {
    struct Case {
        const char* name;
        QByteArray moves;
        QByteArray figures; // "f" + name, when not empty
        const char* message;
        bool loaded;
    };
    // The first two files are refused, so no list appears: one has no moves, the other is 2 MiB
    // long (2 << 20 bytes). The last has a bad figure line but still loads, because figures are
    // not reported until [W].
    const Case cases[] = {
        {"leer.txt", "Nur ein Titel\r\n", {}, "Die Datei leer.txt enthält keine Schachzüge", false},
        {"gross.txt",
         QByteArray(2 << 20, 'x'),
         {},
         "Die Datei gross.txt ist zu groß für eine Schachpartie.",
         false},
        {"partie.txt",
         "1.  e2-e4   e7-e5\r\n2.\r\n",
         {},
         "Schachspiel mit Schalter [W] initialisieren",
         true},
        {"falsch.txt", "1.  h1-h8\r\n", "#02\r\nh1,TW\r\ni9,KW\r\n#0\r\n", "Schachspiel mit Schalter [W]",
         true},
    };
    for (const Case& c : cases) {
        // A new rig for each case: a list loaded by one case would otherwise still be visible in
        // the next.
        ChessRig rig(true);
        rig.toBoardPage();
        rig.navigator.label23Click();
        rig.write(QString::fromLatin1(c.name), c.moves);
        if (!c.figures.isEmpty()) rig.write(QStringLiteral("f") + QString::fromLatin1(c.name), c.figures);
        // Clears what the mode switch said, so that first() below is the hint that comes before
        // the open dialog.
        rig.dialogs.clear();
        // Message boxes take an answer too: the first one is the hint before the open dialog.
        rig.dialogs.setAnswers(
            {QStringLiteral("ok"), QDir(rig.folder).filePath(QString::fromLatin1(c.name))});
        rig.navigator.label27Click();
        // Needs two messages, the hint and the verdict on the file; the checks after it read the
        // first and the last.
        ASSERT_GE(rig.messages().size(), 2) << c.name;
        EXPECT_TRUE(rig.messages().first().startsWith(QStringLiteral(" Klicken Sie zuerst")));
        EXPECT_TRUE(rig.lastMessage().startsWith(QString::fromUtf8(c.message)))
            << qPrintable(rig.lastMessage());
        EXPECT_EQ(rig.show.screen().moveListVisible, c.loaded) << c.name;
    }

    // A figure list with a malformed line: the message names the line; the game starts from the initial
    // position.
    ChessRig rig(true);
    rig.toBoardPage();
    rig.navigator.label23Click();
    rig.write(QStringLiteral("falsch.txt"), "1.  e2-e4\r\n2.\r\n");
    rig.write(QStringLiteral("ffalsch.txt"), "#02\r\nh1,TW\r\ni9,KW\r\n#0\r\n");
    rig.dialogs.setAnswers({QStringLiteral("ok"), QDir(rig.folder).filePath(QStringLiteral("falsch.txt"))});
    rig.navigator.label27Click();
    // Loading has its own messages; after this, the first one must come from [W].
    rig.dialogs.clear();
    rig.navigator.label8Click();
    ASSERT_FALSE(rig.messages().isEmpty());
    EXPECT_EQ(rig.messages().first(),
              QStringLiteral(
                  "Abbruch: Schachfiguren-Lesefehler X!\rZeile 3: i9,KW\rDie Grundstellung wird verwendet."));
    // The figure list puts nothing on e1, so a king there proves that the initial position was
    // used and not the part of the list read before the error.
    EXPECT_EQ(rig.show.game().board().cell(*chess::squareFromName("e1")), "KWS");
    // A cancelled dialog keeps what was loaded.
    rig.navigator.label27Click();
    EXPECT_TRUE(rig.show.screen().moveListVisible);
}

TEST(ChessViewer, PageGameIsSetUpFromItsTextAndFigureSectionAndSaved) {
    // The section number goes with the page: the board is the second page and uses "#02", while
    // "#01" is empty. "b8 , TS" has blanks round the comma and must still be read.
    ChessRig rig(false, QStringLiteral("#01\r\n#02\r\nb8 , TS\r\ne1,KW\r\ne2,BW\r\n#0\r\n"));
    rig.navigator.label8Click(); // not on the first page
    EXPECT_FALSE(rig.show.gameSetUp());
    rig.toBoardPage();
    // The pieces of the section are already painted when the page opens, before [W] sets up the
    // game.
    EXPECT_COLOUR(rig.at("b8"), pictureColour(QStringLiteral("schachTSW.jpg")));
    rig.navigator.label8Click();
    ASSERT_TRUE(rig.show.gameSetUp());
    // Here the moves begin at index 0, with no line before them, unlike in the recording.
    EXPECT_EQ(rig.moveLine(0), QStringLiteral("1.  e2-e4   e7-e5"));
    EXPECT_TRUE(rig.show.screen().moveList.contains(QStringLiteral("X-Figuren weiß:")));
    EXPECT_EQ(rig.show.game().board().cell(*chess::squareFromName("b8")), "TSS"); // b8 is a dark square
    rig.navigator.label28Click();
    EXPECT_COLOUR(rig.at("e4"), pictureColour(QStringLiteral("schachBWW.jpg")));

    // [D]: printed, then saved under a name that stays in the chosen folder.
    const QString moves = QDir(rig.folder).filePath(QStringLiteral("meins.txt"));
    rig.dialogs.clear();
    // Four answers for each press of [D]. The first press ends with the name "../weg", and its
    // "ok" closes the box that refuses it; the second gives a good name and then the path of the
    // file.
    rig.dialogs.setAnswers({QStringLiteral("nein"), QStringLiteral("ja"), QStringLiteral("../weg"),
                            QStringLiteral("ok"), QStringLiteral("ja"), QStringLiteral("ja"),
                            QStringLiteral("meins"), moves});
    rig.navigator.label6Click();
    EXPECT_EQ(rig.lastMessage(), QStringLiteral("\"../weg\" ist kein gültiger Name für ein Schachspiel."));
    rig.navigator.label6Click();
    EXPECT_EQ(rig.dialogs.printed().size(), 3u); // two move lists and one board
    EXPECT_EQ(rig.lastMessage(), QStringLiteral("Schachspiel als .txt- und .jpg-Datei gspeichert !"));
    EXPECT_TRUE(rig.messages().contains(QStringLiteral("Figuren-Datei = fmeins.txt")));
    const QStringList saved = platform::splitLines(platform::readCp1252File(moves));
    // The list is saved as it stands, with the mark of the move played above, while the capture
    // area is left out.
    EXPECT_EQ(saved.first(), QStringLiteral(">1.  e2-e4   e7-e5"));
    EXPECT_FALSE(saved.join(QLatin1Char('|')).contains(QStringLiteral("X-Fig")));
    // The figure file takes the name with an "f" in front. It holds the starting pieces as they
    // were written, blanks included, so e2 still has its pawn although e2-e4 was played; the empty
    // "#01" is not copied.
    EXPECT_EQ(platform::splitLines(
                  platform::readCp1252File(QDir(rig.folder).filePath(QStringLiteral("fmeins.txt")))),
              (QStringList{QStringLiteral("#02"), QStringLiteral("b8 , TS"), QStringLiteral("e1,KW"),
                           QStringLiteral("e2,BW"), QStringLiteral("#0")}));
    EXPECT_TRUE(QFile::exists(QDir(rig.folder).filePath(QStringLiteral("meins.jpg"))));
    // The refused name would have led one folder up, so the check looks there.
    EXPECT_FALSE(QFile::exists(QDir(rig.folder).filePath(QStringLiteral("../weg.txt"))));
}

} // namespace
