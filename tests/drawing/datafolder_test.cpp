// The data folder rule with a temporary root: every exit of its failure
// table with its exact message, and the work area's creation with the
// line-drawing font.

#include "picturerig.h"
#include "support/headlessapp.h"

#include "quadrix/datafolder.h"
#include "quadrix/graphicsfonts.h"
#include "quadrix/workareasetup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>

namespace {

using namespace drawingtest;

// Builds the numbered failure message exactly as shown, blanks included, since the tests compare
// whole strings.
QString error(int n) {
    return QStringLiteral(" Abbruch:  Verzeichnis-Fehler %1").arg(n);
}

// Each test gets its own temporary root, removed again at its end, with separate folders for the
// temporary and the program role. The dialogs are scripted: they record what would be shown and
// answer from a list, so no window opens. Tests alter env before they call settleDataFolder.
class DataFolder : public ::testing::Test {
protected:
    QTemporaryDir root;
    platform::ScriptedDialogs dialogs;
    quadrix::DataFolderEnvironment env;

    void SetUp() override {
        QDir(root.path()).mkpath(QStringLiteral("temp"));
        QDir(root.path()).mkpath(QStringLiteral("program"));
        env.temporaryFolder = root.filePath(QStringLiteral("temp"));
        env.programFolder = root.filePath(QStringLiteral("program"));
        env.workingFolder = root.path();
    }
    // The file is opened without text mode, so line ends and a byte order mark reach the reader
    // unchanged. WriteOnly truncates, so a second call replaces the earlier content.
    void writeConfig(const QString& folder, const QByteArray& content) {
        QFile file(QDir(folder).filePath(QStringLiteral("orvconfig.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Built from env at the time of the call, so it is meaningful only while the temporary folder
    // is set.
    QString orvdata() const { return env.temporaryFolder + QStringLiteral("/ORVDATA"); }
};

TEST_F(DataFolder, WithoutConfigurationTheTemporaryFolderIsTheBase) {
    const auto paths = quadrix::settleDataFolder(dialogs, env);
    ASSERT_TRUE(paths);
    EXPECT_TRUE(dialogs.records().empty()) << "no question, no message";
    EXPECT_EQ(paths->dataFolder, orvdata());
    for (const QString& sub : quadrix::dataSubfolders())
        EXPECT_TRUE(QFileInfo(orvdata() + u'/' + sub).isDir()) << qPrintable(sub);
    EXPECT_EQ(quadrix::dataSubfolders().size(), 9);
    // The path is given although this test wrote no configuration file.
    EXPECT_EQ(paths->configurationFile, env.temporaryFolder + QStringLiteral("/orvconfig.txt"));
    // A second start finds everything in place.
    ASSERT_TRUE(quadrix::settleDataFolder(dialogs, env));
    EXPECT_TRUE(dialogs.records().empty());
}

// Only the first line counts, after a byte order mark and outer blanks are dropped: "   \r\n?"
// fails with 3 although a "?" follows. A single letter, small or capital, is taken as a drive and
// fails later with 5, two letters give 2, and an empty line, a digit or a byte outside ASCII gives
// 3.
TEST_F(DataFolder, TheFirstLineOfTheConfigurationChooses) {
    struct Case {
        QByteArray firstLine;
        std::optional<int> failure; // nothing: the temporary folder is the base
    };
    // The mark and "CD" are separate literals because C and D are hex digits: written together,
    // the compiler would read them as part of the escape \xBF.
    const Case cases[] = {
        {" ? \r\nmore", std::nullopt},
        {"?", std::nullopt},
        {"\xEF\xBB\xBF?\r\n", std::nullopt}, // saved as UTF-8 with a byte order mark
        {"\xEF\xBB\xBF"
         "CD",
         2},
        {"d", 5},
        {"Z\r\n", 5},
        {"CD", 2},
        {"", 3},
        {"   \r\n?", 3},
        {"1", 3},
        {"\xe4", 3},
    };
    for (const Case& c : cases) {
        writeConfig(env.temporaryFolder, c.firstLine);
        // The records pile up over the calls, so they are cleared for the message check to see
        // this case alone.
        dialogs.clear();
        const auto paths = quadrix::settleDataFolder(dialogs, env);
        if (c.failure) {
            EXPECT_FALSE(paths) << c.firstLine.constData();
            // Comparing the whole list also proves that exactly one message was shown.
            EXPECT_EQ(dialogs.messages(), QStringList{error(*c.failure)}) << c.firstLine.constData();
        } else {
            ASSERT_TRUE(paths) << c.firstLine.constData();
            EXPECT_EQ(paths->dataFolder, orvdata());
            EXPECT_TRUE(dialogs.records().empty());
        }
    }
}

// With no temporary folder, "?" has nothing to refer to and gives error 4. With no configuration
// either, the drive comes from an input box.
TEST_F(DataFolder, WithoutATemporaryFolder) {
    env.temporaryFolder.clear();
    // The configuration then lies beside the program; "?" has no base.
    writeConfig(env.programFolder, "?");
    EXPECT_FALSE(quadrix::settleDataFolder(dialogs, env));
    EXPECT_EQ(dialogs.messages(), QStringList{error(4)});

    // Without any configuration the user is asked for a drive; leaving the box keeps "C".
    QFile::remove(env.programFolder + QStringLiteral("/orvconfig.txt"));
    // One round types a drive letter and the other leaves the box; both end in error 5, as neither
    // drive can be used here.
    for (const QStringList& answers :
         {QStringList{QStringLiteral("e")}, QStringList{QStringLiteral("ESC")}}) {
        dialogs.clear();
        dialogs.setAnswers(answers);
        EXPECT_FALSE(quadrix::settleDataFolder(dialogs, env));
        // The two records are the question and the error message after it. This has to be an
        // ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(dialogs.records().size(), 2u);
        const auto& asked = dialogs.records().front();
        EXPECT_EQ(asked.kind, platform::ScriptedDialogs::Kind::Input);
        EXPECT_EQ(asked.caption, QStringLiteral(" Datenordner ORVDATA "));
        EXPECT_EQ(asked.text, QStringLiteral(" Den Datenträger X des Datenordners    \n"
                                             " X:\\ORVDATA auswählen. X = C, D, ...   \n "));
        EXPECT_EQ(dialogs.messages(), QStringList{error(5)}) << "no drive letters here";
    }
}

// Works through three obstacles in the same root, so each one has to be removed before the next is
// set up.
TEST_F(DataFolder, UnreadableConfigurationAndFoldersThatCannotBeMade) {
    // A configuration "file" that is a folder cannot be read.
    QDir(env.temporaryFolder).mkdir(QStringLiteral("orvconfig.txt"));
    EXPECT_FALSE(quadrix::settleDataFolder(dialogs, env));
    EXPECT_EQ(dialogs.messages(), QStringList{error(1)});
    // Without this the next calls would stop at error 1 again and never get as far as making the
    // data folder.
    QDir(env.temporaryFolder).rmdir(QStringLiteral("orvconfig.txt"));

    // A file in the data folder's place, and a link to another folder.
    const QString expected =
        QStringLiteral("Abbruch: Ordner \n") + orvdata() + QStringLiteral("\nNICHT angelegt !");
    {
        // The inner scope closes the file before the folder is settled; what stays behind is an
        // empty file under the folder's name.
        QFile blocker(orvdata());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    dialogs.clear();
    EXPECT_FALSE(quadrix::settleDataFolder(dialogs, env));
    EXPECT_EQ(dialogs.messages(), QStringList{expected});
    QFile::remove(orvdata());
    // The link leads to a real folder, so a plain check for a directory would accept it. It must
    // be refused with the same message as the file.
    ASSERT_TRUE(QFile::link(env.programFolder, orvdata()));
    dialogs.clear();
    EXPECT_FALSE(quadrix::settleDataFolder(dialogs, env));
    EXPECT_EQ(dialogs.messages(), QStringList{expected});
    EXPECT_FALSE(QFileInfo::exists(env.programFolder + QStringLiteral("/DATASYS")))
        << "nothing made through the link";
}

// The subfolders can't be made in a folder without write permission, so the rights have to be
// changed first; DATAMATH at the end shows that this order was kept.
TEST_F(DataFolder, AReadOnlyDataFolderIsMadeWritable) {
    QDir(env.temporaryFolder).mkdir(QStringLiteral("ORVDATA"));
    // The execute right stays set because a folder can't be entered without it.
    QFile::setPermissions(orvdata(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(quadrix::settleDataFolder(dialogs, env));
    EXPECT_TRUE(QFile::permissions(orvdata()) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(orvdata() + QStringLiteral("/DATAMATH")).isDir());
}

TEST_F(DataFolder, CreatingTheWorkAreaInstallsTheLineDrawingFont) {
    // Qt's font classes need a running application object, so this must come before the work area
    // is created.
    headless::guiApplication();
    quadrix::WorkArea area;
    const auto created = quadrix::createWorkArea(area, platform::ScreenInfo::of(1024, 768), dialogs, env);
    ASSERT_TRUE(created);
    EXPECT_EQ(area.pictureSide, 515);
    EXPECT_EQ(area.image1.size(), QSize(515, 515));
    EXPECT_FALSE(area.panel3Visible);
    // The work area points at the DATAMATH subfolder, not at ORVDATA itself.
    EXPECT_EQ(area.dataFolder, orvdata() + QStringLiteral("/DATAMATH"));
    // The dialogs' first position lies below the picture, which starts at kGraphicPanelTop and is
    // 515 high.
    EXPECT_GT(created->dialogPosition.y(), quadrix::kGraphicPanelTop + 515);

    // linedraw.ttf is the shipped font, registered for this program under the scripts' name.
    QFile written(orvdata() + QStringLiteral("/DATASYS/linedraw.ttf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), quadrix::lineDrawFontData());
    // Two empty arrays would pass the comparison above, so the font data is also checked to be
    // there.
    EXPECT_FALSE(quadrix::lineDrawFontData().isEmpty());
    EXPECT_TRUE(created->lineDrawFontInstalled);
    const QString family = quadrix::fontFamilyFor(QStringLiteral("MS LINEDRAW"));
    EXPECT_EQ(family, quadrix::lineDrawFamily());
    EXPECT_TRUE(QFontDatabase::families().contains(family));
    const QFontMetrics metrics(QFont(family, 12));
    // The cast in the message prints the code point as a number, which names the missing glyph.
    for (char16_t glyph : {u'\u250C', u'\u2500', u'\u221A', u'\u222B'}) // box corner, line, root, integral
        EXPECT_TRUE(metrics.inFontUcs4(glyph)) << int(glyph);
    // "Arial" is drawn with the shipped Liberation Sans.
    EXPECT_EQ(QFontInfo(QFont(quadrix::fontFamilyFor(QStringLiteral("Arial")))).family(),
              QStringLiteral("Liberation Sans"));

    // A second start rewrites the file; without DATASYS nothing is written and nothing said.
    ASSERT_TRUE(written.remove());
    // remove() closed the open file and deleted it, so finding it again proves that this second
    // call wrote it.
    ASSERT_TRUE(quadrix::createWorkArea(area, platform::ScreenInfo::of(1024, 768), dialogs, env));
    EXPECT_TRUE(QFileInfo::exists(written.fileName()));
    // A folder that doesn't exist is reported by the return value alone.
    EXPECT_FALSE(quadrix::installLineDrawFont(root.filePath(QStringLiteral("nothing"))));
    EXPECT_TRUE(dialogs.records().empty());
}

// "CD" stops the folder step with error 2. The creation then returns nothing and adds no message
// of its own.
TEST_F(DataFolder, AFailingDataFolderStopsTheWorkAreaCreation) {
    headless::guiApplication();
    writeConfig(env.temporaryFolder, "CD");
    quadrix::WorkArea area;
    EXPECT_FALSE(quadrix::createWorkArea(area, platform::ScreenInfo::of(1024, 768), dialogs, env));
    EXPECT_EQ(dialogs.messages(), QStringList{error(2)});
}

} // namespace
