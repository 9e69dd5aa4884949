/*
 * Runs the unpacking window against a show.dav written into a temporary start folder and checks
 * what reaches its list, its button, the extraction folder and the scripted dialogs. The fixture
 * sets the working directory and the cache folder before a window is built, and the form takes its
 * start and extraction folders from these two. Opening a form with its started-from-pack flag set
 * begins the extraction, so the tests let the event loop run before they look at results. A
 * separate table checks the scale factor without a window.
 */
#include "davbuilder.h"
#include "pack/tform8.h"
#include "support/headlessapp.h"
#include "system/scripteddialogs.h"
#include "system/showfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The fixture prepares folders and dialogs but leaves the form to the test, because show.dav and
// the extraction folder may have to be in place before the form is built or opened.
class PackWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { headless::widgetApplication(); }
    // The folder has to exist before it can become the working directory, and the old directory
    // has to be read before it is replaced. The cache variable must be set before a form is built,
    // or the extraction would go to the cache folder of whoever runs the test.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
        QDir().mkpath(startFolder());
        previous = QDir::currentPath();
        QDir::setCurrent(startFolder());
    }
    // The working directory belongs to the whole process, so it is put back here, while root still
    // exists; root removes its folders when the fixture is destroyed, after TearDown.
    void TearDown() override { QDir::setCurrent(previous); }
    QString startFolder() const { return root.filePath(QStringLiteral("start")); }
    // This program's own extraction folder below the test's cache folder.
    QString showFolder() const {
        return platform::ownShowFolder(root.filePath(QStringLiteral("cache/lumashow")));
    }

    // Opens the window as "Start SHOW" does and waits for the extraction.
    void openForShow(pack::TForm8& form) {
        // The flag must be set before open(): a form opened without it extracts nothing, which the
        // F1 test relies on.
        form.setStartedFromPack(true);
        form.open();
        // open() returns at once, unlike exec(), so the event loop has to run here for the
        // extraction to take place.
        QTest::qWait(50);
    }

    QTemporaryDir root;
    QString previous;
    platform::ScriptedDialogs dialogs;
    const platform::ScreenInfo screen = platform::ScreenInfo::of(1024, 768);
};

} // namespace

TEST_F(PackWindowTest, ExtractsOnOpeningListsTheNamesAndCloses) {
    QDir().mkpath(showFolder()); // the main window makes it at start
    davtest::writeFile(
        startFolder() + QStringLiteral("/show.dav"),
        davtest::buildDav({{"a.txt", "5,gc,3,4", "a"}, {"b.jpg", "#", "b"}, {"c.jpg", "", "c"}}));
    pack::TForm8 form(dialogs, screen);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("PACK und UNPACK von DAV-Dateien"));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(100, 120, 140));
    EXPECT_EQ(form.startFolder(), startFolder());
    EXPECT_EQ(form.extractionFolder(), showFolder());
    // The file starts with the length of the path in four bytes, lowest byte first, followed by
    // the path itself. For a path of 20 characters that is 20, 0, 0, 0 and then the text.
    QByteArray averz(4, '\0');
    averz[0] = static_cast<char>(startFolder().size()); // a temporary path is shorter than 256
    EXPECT_EQ(davtest::readFile(showFolder() + QStringLiteral("/averz.stm")), averz + startFolder().toUtf8());

    openForShow(form);
    EXPECT_FALSE(form.extractFailed());
    EXPECT_EQ(form.Edit1->text(), QStringLiteral(" Die archivierten Dateien werden extrahiert . . ."));
    EXPECT_TRUE(form.Edit1->isVisible());
    ASSERT_EQ(form.ListBox1->count(), 3);
    EXPECT_EQ(form.ListBox1->item(2)->text(), QStringLiteral("c.jpg"));
    // The last name added is the selected one: row 2 of three.
    EXPECT_EQ(form.ListBox1->currentRow(), 2);
    EXPECT_TRUE(form.Button2->isVisible());
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Weiter zur SHOW"));
    // The list box names all three entries, but the archive lines leave out b.jpg, whose note is
    // "#". A note follows its name after "; ", and an empty note leaves the bare name.
    EXPECT_EQ(form.archiveLines(), (QStringList{QStringLiteral("a.txt; 5,gc,3,4"), QStringLiteral("c.jpg")}));
    EXPECT_EQ(davtest::readFile(showFolder() + QStringLiteral("/c.jpg")), "c");

    // Moves away from the start folder, so that the check after the click proves that closing the
    // window goes back there.
    QDir::setCurrent(root.path());
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    EXPECT_EQ(QDir::currentPath(), startFolder());

    // A second opening extracts again, once.
    openForShow(form);
    // Three and not six: closing emptied the list, and this opening filled it one time.
    EXPECT_EQ(form.ListBox1->count(), 3);
    form.reject();
}

// The way the main window opens it: exec() extracts and returns on "Weiter zur SHOW".
TEST_F(PackWindowTest, ModalOpeningExtractsAndWaitsForTheButton) {
    davtest::writeFile(startFolder() + QStringLiteral("/show.dav"), davtest::buildDav({{"a.jpg", "", "a"}}));
    pack::TForm8 form(dialogs, screen);
    form.setStartedFromPack(true);
    // Minus one tells a timer that did not fire from a list that was empty.
    int listedWhenClicked = -1;
    // exec() blocks until the dialog closes, so the click must be scheduled before it. The count
    // is taken before the click because closing empties the list.
    QTimer::singleShot(100, &form, [&] {
        listedWhenClicked = form.ListBox1->count();
        form.Button2->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(listedWhenClicked, 1);
    EXPECT_FALSE(form.extractFailed());
    EXPECT_EQ(form.archiveLines(), QStringList{QStringLiteral("a.jpg")});
}

// No show.dav is written here. The window names the full path it looked for, hides the list and
// writes no archiv.txt, but keeps the button visible so that the user can go on.
TEST_F(PackWindowTest, MissingShowDavReportsAndFails) {
    pack::TForm8 form(dialogs, screen);
    openForShow(form);
    EXPECT_TRUE(form.extractFailed());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Datei \"") + startFolder() +
                                              QStringLiteral("/show.dav\" nicht gefunden !")});
    EXPECT_FALSE(form.ListBox1->isVisible());
    EXPECT_TRUE(form.Button2->isVisible());
    EXPECT_TRUE(form.archiveLines().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(showFolder() + QStringLiteral("/archiv.txt")));
    form.reject();
}

// A damaged show is named once with what is wrong; a cut directory gives no show,
// lost entries of a sound directory leave the intact pages to play.
TEST_F(PackWindowTest, DamagedShowIsReportedOnceBeforeItFailsOrPlaysWhatIsIntact) {
    QDir().mkpath(showFolder());
    // Both damaged cases are cut from this sound archive. Its first 1000 bytes end inside the
    // directory; without its last two bytes the directory is whole and b.txt is short, while a.txt
    // stays intact.
    const QByteArray whole = davtest::buildDav({{"a.txt", "", "aaaa"}, {"b.txt", "", "bbbb"}});
    struct Case {
        const char* name;
        QByteArray bytes;
        bool fails;
    };
    const Case cases[] = {
        {"directory cut short", whole.left(1000), true},
        {"last entry cut short", whole.left(whole.size() - 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh dialogs for each case, so that the count of one message below covers this case
        // alone.
        platform::ScriptedDialogs caseDialogs;
        davtest::writeFile(startFolder() + QStringLiteral("/show.dav"), c.bytes);
        pack::TForm8 form(caseDialogs, screen);
        form.setStartedFromPack(true);
        form.open();
        QTest::qWait(50);
        EXPECT_EQ(form.extractFailed(), c.fails);
        ASSERT_EQ(caseDialogs.messages().size(), 1);
        EXPECT_TRUE(
            caseDialogs.messages()[0].startsWith(QStringLiteral("Die Datei show.dav ist beschädigt: ")))
            << caseDialogs.messages()[0].toStdString();
        // Damage that does not fail the extraction still gives its message, but the entry before
        // the damage must be on disk.
        if (!c.fails) {
            EXPECT_TRUE(QFileInfo::exists(showFolder() + QStringLiteral("/a.txt")));
        }
        form.close();
    }
}

TEST_F(PackWindowTest, F1PrintsTheListedNames) {
    pack::TForm8 form(dialogs, screen);
    // Without an extraction there is no archive file to print from.
    form.open();
    // The window acts when F1 is released, and it does so though the key goes to a child: the
    // button here, the list box further down.
    QTest::keyRelease(form.Button2, Qt::Key_F1);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Keine Archiv-Datei \"archiv.txt\" vorhanden !")});
    form.reject();

    dialogs.clear();
    davtest::writeFile(startFolder() + QStringLiteral("/show.dav"),
                       davtest::buildDav({{"a.txt", "", "a"}, {"lied.mp3", "", "m"}}));
    openForShow(form);
    QTest::keyRelease(form.Button2, Qt::Key_F1);
    ASSERT_EQ(dialogs.printed().size(), 1u);
    EXPECT_EQ(dialogs.printed()[0].fontPointSize, 12);
    // The printout is the file name indented by four blanks between two lines of blanks, then the
    // listed names indented by eight.
    EXPECT_EQ(
        dialogs.printed()[0].lines,
        (QStringList{QStringLiteral("        "), QStringLiteral("    archiv.txt"), QStringLiteral("        "),
                     QStringLiteral("        a.txt"), QStringLiteral("        lied.mp3")}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    dialogs.setPrintResult(platform::PrintResult::NoPrinter);
    QTest::keyRelease(form.ListBox1, Qt::Key_F1);
    // The records hold more than messages: there was no message since clear(), yet this one is the
    // third record.
    ASSERT_EQ(dialogs.records().size(), 3u);
    const auto& last = dialogs.records().back();
    EXPECT_EQ(last.text, QStringLiteral("Drucker nicht gefunden"));
    EXPECT_EQ(last.caption, QStringLiteral("Problem"));
    EXPECT_EQ(last.icon, platform::MessageIcon::Error);
    form.reject();
}

TEST(PackWindowScale, ScalesByTheNarrowerSideThenTo120PixelsPerInch) {
    struct Case {
        int w, h, dpi;
        double scale;
    };
    // The factor is the smaller of width / 1024 and height / 768, times 120 / dpi. For 2560 x 1440
    // at 144 dpi the sides give 2.5 and 1.875; the smaller one times 120 / 144 is 1.5625.
    const Case cases[] = {
        {1024, 768, 120, 1.0}, {1280, 1024, 120, 1.25},   {1920, 1080, 120, 1.40625},
        {1024, 768, 96, 1.25}, {2560, 1440, 144, 1.5625}, {800, 600, 120, 0.78125},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(pack::TForm8::formScale(platform::ScreenInfo::of(c.w, c.h, c.dpi)), c.scale)
            << c.w << "x" << c.h << "@" << c.dpi;
}
