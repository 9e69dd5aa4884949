/*
 * Starts shows from folders with different special files and checks what is set up from them. A
 * test writes its files through ShowRig, calls start with the list of pages, and then reads the
 * mode and page count from state, the decoded texts from content, and what was triggered or
 * reported from actions and dialogs. The files have to be in place before start. The last test
 * calls readStartFolderFile directly, without starting a show.
 */
#include "runner/loadshow.h"

#include "runner_testsupport.h"

#include <gtest/gtest.h>

using namespace runner;
using runnertest::ShowRig;

TEST(LoadShow, SpecialFilesSwitchTheKindOfShowInTheirOrder) {
    // The flags are the expected state in the order ask, info, clickQuiz, exam, chess, replay.
    // With several special files present, infotext.rtf wins over asktext.rtf, and asktext.rtf over
    // search.txt and schach0.jpg.
    struct Case {
        const char* name;
        QStringList files;
        bool ask, info, clickQuiz, exam, chess, replay;
    } cases[] = {
        {"picture show", {}, false, false, false, false, false, false},
        {"info wins over ask", {"infotext.rtf", "asktext.rtf"}, false, true, false, false, false, false},
        {"ask ignores click test and chess",
         {"asktext.rtf", "search.txt", "schach0.jpg"},
         true,
         false,
         false,
         false,
         false,
         false},
        {"click test", {"search.txt"}, false, false, true, false, false, false},
        {"chess replay", {"schach0.jpg", "schach1.jpg"}, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so the files of one case cannot influence the next.
        ShowRig rig;
        for (const QString& f : c.files)
            rig.write(f, f.endsWith(QStringLiteral(".rtf")) ? "{\\rtf1 x}" : "x");
        ASSERT_TRUE(rig.start({QStringLiteral("a.jpg")})) << c.name;
        EXPECT_EQ(rig.state.show.askShow(), c.ask) << c.name;
        EXPECT_EQ(rig.state.show.infoTextPresent, c.info) << c.name;
        EXPECT_EQ(rig.state.show.clickQuizShow(), c.clickQuiz) << c.name;
        EXPECT_EQ(rig.state.show.examMode, c.exam) << c.name;
        EXPECT_EQ(rig.state.show.chessMode, c.chess) << c.name;
        EXPECT_EQ(rig.state.show.chessReplay, c.replay) << c.name;
        EXPECT_TRUE(rig.state.show.showRunning) << c.name;
        // Compared with c.chess and not just expected, so the test also fails if chess is set up
        // for a show without it.
        EXPECT_EQ(rig.actions.has(QStringLiteral("setupChess")), c.chess) << c.name;
    }
}

TEST(LoadShow, ExamModeTellsTheUserAndTheTextsAreRead) {
    ShowRig rig;
    rig.writeText(QStringLiteral("search.txt"), QStringLiteral("#1\r\n??Welche Stadt?\r\n"));
    // Saved by a modern editor: UTF-8 with a byte order mark.
    rig.write(QStringLiteral("script.txt"),
              "\xEF\xBB\xBF#1\r\nlin 1 2\r\n#2\r\ntext,20,1,5,5,Gr\xC3\xBC\xC3\x9F"
              "e\r\n");
    rig.writeText(QStringLiteral("titel.txt"), QStringLiteral("#1\r\nÜbung\r\n"));
    rig.write(QStringLiteral("backsound.mp3"), "x");
    // What follows the semicolon is the parameter of the page and not part of its file name; it
    // comes back below as pageParams(0). Pages count from 0 there, while the #n sections count
    // from 1.
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg; x"), QStringLiteral("b.jpg")}));
    EXPECT_TRUE(rig.state.show.examMode);
    EXPECT_EQ(rig.dialogs.messages(),
              QStringList{QStringLiteral("Im \"Prüfungsmodus\" ist nur Vorwärtsblättern [>] möglich!")});
    EXPECT_EQ(rig.content.titleText, QStringLiteral("#1\r\nÜbung\r\n")); // 1252 decoded
    // A section starts with its own # line and ends before the next one. The byte order mark in
    // front of #1 must be gone, or it would show in this text.
    EXPECT_EQ(rig.content.scriptSection(1), QStringLiteral("#1\r\nlin 1 2\r\n"));
    EXPECT_EQ(rig.content.scriptSection(2), QStringLiteral("#2\r\ntext,20,1,5,5,Grüße\r\n"));
    // A number without a section gives an empty optional, not an empty string.
    EXPECT_FALSE(rig.content.scriptSection(3).has_value());
    EXPECT_EQ(rig.content.searchSection(1), QStringLiteral("#1\r\n??Welche Stadt?\r\n"));
    EXPECT_TRUE(rig.state.show.backSoundPresent);
    EXPECT_TRUE(rig.actions.has(QStringLiteral("startBackgroundSound")));
    EXPECT_EQ(rig.state.show.pageCount, 2);
    EXPECT_EQ(rig.content.archive.pageParams(0), QStringLiteral("x"));
}

TEST(LoadShow, ANewShowForgetsThePreviousOne) {
    ShowRig rig;
    rig.write(QStringLiteral("asktext.rtf"), "{\\rtf1 ~}");
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    // Sets by hand what a show leaves behind in state.show and state.page, so that the second
    // start has something to clear. The values in state.run have to survive it.
    rig.state.show.lastPageReached = rig.state.page.gapTextOnPage = true;
    rig.state.run.pictureFormat = 1; // user settings of the program run
    rig.state.run.externalPlayer = true;
    rig.state.run.transitionKind = 3; // the transition choice too
    rig.state.run.transitionSpeed = 7;
    rig.state.run.transitionSteps = 32;
    // Without the file the second start can be an ask show only if the first one's state or text
    // was kept.
    QFile::remove(rig.folder + QStringLiteral("/asktext.rtf"));
    ASSERT_TRUE(rig.start({QStringLiteral("c.jpg")}));
    EXPECT_FALSE(rig.state.show.askShow());
    EXPECT_FALSE(rig.state.show.lastPageReached);
    EXPECT_FALSE(rig.state.page.gapTextOnPage);
    EXPECT_EQ(rig.state.show.pageCount, 1);
    EXPECT_EQ(rig.state.run.pictureFormat, 1);
    EXPECT_TRUE(rig.state.run.externalPlayer);
    EXPECT_EQ(rig.state.run.transitionKind, 3);
    EXPECT_EQ(rig.state.run.transitionSpeed, 7);
    EXPECT_EQ(rig.state.run.transitionSteps, 32);
    EXPECT_TRUE(rig.content.askText.isEmpty());
}

// averz.stm holds the start folder in Windows-1252, or in UTF-8 when 1252 cannot spell it.
TEST(LoadShow, StartFolderFileReadsBothSpellings) {
    ShowRig rig;
    // The first four bytes hold the length, lowest byte first: 0x0b = 11 for "/home/Übung" in
    // 1252. The size 15 = 4 + 11 is given because the zero bytes would end a plain C string. The
    // literal is split since b is a hex digit and would be taken into \xdc.
    rig.write(QStringLiteral("a.stm"), QByteArray("\x0b\0\0\0/home/\xdc"
                                                  "bung",
                                                  15));
    EXPECT_EQ(readStartFolderFile(rig.folder + QStringLiteral("/a.stm")), QStringLiteral("/home/Übung"));
    const QByteArray pupil = QStringLiteral("/home/\u015Eeyma").toUtf8();
    // The length counts UTF-8 bytes, not characters: the 11 characters take 12 bytes, as Ş needs
    // two. One length byte is enough for a path this short; the other three are zero.
    rig.write(QStringLiteral("b.stm"), QByteArray(1, char(pupil.size())) + QByteArray(3, '\0') + pupil);
    EXPECT_EQ(readStartFolderFile(rig.folder + QStringLiteral("/b.stm")), QStringLiteral("/home/\u015Eeyma"));
}
