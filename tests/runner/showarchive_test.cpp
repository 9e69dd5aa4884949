/*
 * Pins how a show's text and file names are interpreted. ShowArchive splits each line into a page
 * name and raw parameters, and free functions then read fields, subtitle, keywords, transition and
 * title style from such text. Marker functions build the "#" keys under which titleLines and
 * sectionText look up a page's part of a longer text. The last two tests use real folders to check
 * which names ShowFiles resolves and which companion files findCompanions picks for a page.
 */
#include "runner/showarchive.h"
#include "runner/showfiles.h"

#include "runner_testsupport.h"

#include <gtest/gtest.h>

using namespace runner;

TEST(ShowArchive, LinesBecomePagesWithTrimmedNameAndParameters) {
    struct Case {
        const char* line;
        const char* name;
        const char* params;
    } cases[] = {
        {"bild1.jpg", "bild1.jpg", ""},
        {"  bild2.jpg ;  Untertitel, gc, 2, 5  ", "bild2.jpg", "Untertitel, gc, 2, 5"},
        {"a.jpg;b;c", "a.jpg", "b;c"}, // only the first ";" separates
        {"", "", ""},                  // an empty line is a page with an empty name
        {";nur Parameter", "", "nur Parameter"},
    };
    QStringList lines;
    for (const Case& c : cases)
        lines << QString::fromUtf8(c.line);
    ShowArchive archive;
    archive.load(lines);
    // The empty line counts as a page too, so line i stays page i. ASSERT stops the test here,
    // because the loop below relies on there being five pages.
    ASSERT_EQ(archive.pageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(archive.pageName(i), QString::fromUtf8(cases[i].name)) << cases[i].line;
        EXPECT_EQ(archive.pageParams(i), QString::fromUtf8(cases[i].params)) << cases[i].line;
    }
    // Index 5 is the first one past the five pages.
    EXPECT_EQ(archive.pageName(5), QString()); // outside the archive: nothing to index
    EXPECT_EQ(archive.pageName(-1), QString());
}

TEST(ShowArchive, ParameterFieldsSubtitleAndKeywords) {
    // Fields are split at commas and trimmed; a semicolon stays inside its field.
    EXPECT_EQ(parameterFields(QStringLiteral("Einleitung; Teil 1, gc, 2, 5")),
              (QStringList{QStringLiteral("Einleitung; Teil 1"), QStringLiteral("gc"), QStringLiteral("2"),
                           QStringLiteral("5")}));
    // An empty field in the middle is kept, so later fields hold their positions, but a trailing
    // comma adds none.
    EXPECT_EQ(parameterFields(QStringLiteral("a,,b,")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // 150 fields go in and the list stops at 100.
    EXPECT_EQ(parameterFields(QString(QStringLiteral("x,")).repeated(150)).size(), 100);

    // The subtitle ends at the first semicolon or comma, so it can be shorter than the first
    // field, which is "Einleitung; Teil 1" for the same text.
    EXPECT_EQ(subtitleOf(QStringLiteral("Einleitung; Teil 1, gc, 2, 5")), QStringLiteral("Einleitung"));
    EXPECT_EQ(subtitleOf(QStringLiteral(" Rom, Forum, gc")), QStringLiteral("Rom"));

    // Substring tests on the raw text: a subtitle can trigger them.
    EXPECT_TRUE(hasKeyword(QStringLiteral("Abnormale Werte"), QStringLiteral("norm")));
    // "Bugcheck" contains "gc" from its third letter on. The keyword alone therefore does not
    // prove a transition setting, which also needs its two integers.
    EXPECT_TRUE(hasKeyword(QStringLiteral("Bugcheck, x"), QStringLiteral("gc")));
    EXPECT_TRUE(hasKeyword(QStringLiteral("EXTRA"), QStringLiteral("extra")));
    EXPECT_FALSE(hasKeyword(QStringLiteral("g c"), QStringLiteral("gc")));
}

// "GC, 7, 9," still counts as two integers, since the trailing comma adds no field, and the case
// of "gc" does not matter. Any other count, a word or a value out of range drops the whole
// setting; nothing is clamped or partly used.
TEST(ShowArchive, PageTransitionNeedsExactlyTwoIntegersAfterGc) {
    struct Case {
        const char* params;
        int kind; // -1: no setting
        int speed;
    } cases[] = {
        {"Einleitung; Teil 1, gc, 2, 5", 2, 5},
        {"gc,3,5", 3, 5},
        {"GC, 7, 9,", 7, 9},
        {"gc, 3", -1, 0},       // one integer only
        {"gc, x, 5", -1, 0},    // not an integer
        {"gc, 2, 5, 7", -1, 0}, // three
        {"gc, 12, 5", -1, 0},   // no such kind
        {"gc, 2, 0", -1, 0},    // no such speed
        {"Bild ohne", -1, 0},
    };
    for (const Case& c : cases) {
        const auto t = pageTransition(QString::fromUtf8(c.params));
        if (c.kind < 0) {
            EXPECT_FALSE(t.has_value()) << c.params;
        } else {
            // Has to be an ASSERT, because the next lines dereference t.
            ASSERT_TRUE(t.has_value()) << c.params;
            EXPECT_EQ(t->kind, c.kind) << c.params;
            EXPECT_EQ(t->speed, c.speed) << c.params;
        }
    }
}

TEST(ShowArchive, TitleStyleFields) {
    EXPECT_TRUE(titleStyle({QStringLiteral("1"), QStringLiteral("24")}).navyOnInfo);
    EXPECT_EQ(titleStyle({QStringLiteral("1"), QStringLiteral("24")}).fontSize, 24);
    EXPECT_FALSE(titleStyle({QStringLiteral("0")}).navyOnInfo);
    // A size out of range falls back to the default 16 and is not clamped to 36. Text that is no
    // number and a missing field end at the same 16.
    EXPECT_EQ(titleStyle({QStringLiteral("x"), QStringLiteral("40")}).fontSize, 16); // out of 8..36
    EXPECT_EQ(titleStyle({QStringLiteral("1"), QStringLiteral("groß")}).fontSize, 16);
    EXPECT_EQ(titleStyle({}).fontSize, 16);
}

TEST(ShowArchive, SectionsAreFoundAtTheFirstOccurrenceOfTheirMarker) {
    EXPECT_EQ(titleMarker(QStringLiteral("titel3.jpg")), QStringLiteral("#3"));
    EXPECT_EQ(titleMarker(QStringLiteral("titel12.jpg")), QStringLiteral("#12"));
    EXPECT_EQ(titleMarker(QStringLiteral("titel5.png")), QStringLiteral("#5"));
    // Info markers are padded to two digits and page markers are not, so page 7 is "#07" in one
    // and "#7" in the other. From 10 on both look alike.
    EXPECT_EQ(infoMarker(7), QStringLiteral("#07"));
    EXPECT_EQ(infoMarker(12), QStringLiteral("#12"));
    EXPECT_EQ(pageMarker(7), QStringLiteral("#7"));

    const QString titles = QStringLiteral("#3\r\nDritte Seite\r\nZweite Zeile\r\n#4\r\nVierte\r\n");
    // The section starts after the marker's line and stops before "#4"; the line ends are removed.
    EXPECT_EQ(titleLines(titles, QStringLiteral("titel3.jpg")),
              (QStringList{QStringLiteral("Dritte Seite"), QStringLiteral("Zweite Zeile")}));
    EXPECT_EQ(titleLines(titles, QStringLiteral("titel4.jpg")), (QStringList{QStringLiteral("Vierte")}));
    // A missing marker gives no value at all, which differs from an empty list of lines.
    EXPECT_FALSE(titleLines(titles, QStringLiteral("titel5.jpg")).has_value());
    // Saved with LF alone (an editor on Linux): the same lines, no letter lost.
    const QString lfTitles = QStringLiteral("#3\nDritte Seite\nZweite Zeile\n#4\nVierte\n");
    EXPECT_EQ(titleLines(lfTitles, QStringLiteral("titel3.jpg")),
              (QStringList{QStringLiteral("Dritte Seite"), QStringLiteral("Zweite Zeile")}));

    // "#12" before "#1": page 1 finds its own marker, not the start of "#12";
    // without a section of its own it has none.
    const QString script = QStringLiteral("#12\r\nzwölf\r\n#1\r\neins\r\n");
    // Unlike titleLines, sectionText returns the raw text from directly behind the marker, so the
    // line break after "#1" is still in front.
    EXPECT_EQ(sectionText(script, pageMarker(1), 0), QStringLiteral("\r\neins\r\n"));
    EXPECT_EQ(sectionText(script, pageMarker(12), 0), QStringLiteral("\r\nzwölf\r\n"));
    EXPECT_FALSE(sectionText(QStringLiteral("#12\r\nzwölf\r\n"), pageMarker(1), 0).has_value());
    EXPECT_FALSE(sectionText(script, pageMarker(3), 0).has_value());
}

TEST(ShowFiles, NamesNeverLeaveTheShowFolderAndMatchWithoutCase) {
    // The show folder is one level below the temporary root, so geheim.jpg is a real file just
    // outside it. The empty results for its relative and absolute paths thus come from refusing
    // the name, not from a missing file.
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("show")));
    const QString showFolder = root.filePath(QStringLiteral("show"));
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    touch(root.filePath(QStringLiteral("geheim.jpg")));
    touch(showFolder + QStringLiteral("/Bild1.JPG"));
    // The link's own name lies in the show folder but its target does not, so checking the name
    // alone would let it through.
    QFile::link(root.filePath(QStringLiteral("geheim.jpg")), showFolder + QStringLiteral("/link.jpg"));

    ShowFiles files(showFolder);
    // The result carries the spelling on disk, which a case-sensitive file system needs to open
    // the file.
    EXPECT_EQ(files.path(QStringLiteral("bild1.jpg")), showFolder + QStringLiteral("/Bild1.JPG"));
    const char* refused[] = {"../geheim.jpg", "..", "sub/x.jpg", "sub\\x.jpg", "C:x.jpg", "link.jpg", ""};
    for (const char* name : refused)
        EXPECT_TRUE(files.path(QString::fromUtf8(name)).isEmpty()) << name;
    EXPECT_TRUE(files.path(root.filePath(QStringLiteral("geheim.jpg"))).isEmpty()); // absolute path
}

TEST(ShowFiles, CompanionsOfAPage) {
    // Only the rig's folder and write() are used; no show is started. Every file holds just "x",
    // because the choice depends on which names exist.
    runnertest::ShowRig rig;
    for (const char* n : {"bild2.mp3", "bild2.txt", "text2.txt", "bild2.rtf", "snd3.mp3", "bild3.mp3"})
        rig.write(QString::fromUtf8(n), "x");
    const ShowFiles files(rig.folder);
    const PageCompanions two = findCompanions(files, QStringLiteral("bild2.jpg"), 2);
    // There is no snd2.mp3, so the sound falls back to the page's base name. The results are bare
    // file names, not paths.
    EXPECT_EQ(two.soundFile, QStringLiteral("bild2.mp3"));
    EXPECT_EQ(two.textFile, QStringLiteral("text2.txt")); // text<n> overrides <base>
    EXPECT_EQ(two.richTextFile, QStringLiteral("bild2.rtf"));
    // Both snd3.mp3 and bild3.mp3 exist, and the numbered one wins, as with the text files.
    EXPECT_EQ(findCompanions(files, QStringLiteral("bild3.jpg"), 3).soundFile, QStringLiteral("snd3.mp3"));
    // bild2.mp3 and bild2.txt do exist, but the .pdf page may not use them, and no numbered file
    // exists for page 5, so both stay empty.
    const PageCompanions doc = findCompanions(files, QStringLiteral("bild2.pdf"), 5); // <base> only for .jpg
    EXPECT_TRUE(doc.soundFile.isEmpty());
    EXPECT_TRUE(doc.textFile.isEmpty());
}
