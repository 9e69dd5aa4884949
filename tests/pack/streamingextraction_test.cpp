#include "pack/streamingextraction.h"

#include "davbuilder.h"
#include "system/scripteddialogs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace davtest;

namespace {

// A film as page 1, pages, a page sound, a file that is no page and an info
// text, stored in an order that puts media before pages.
std::vector<RawEntry> mixedShow() {
    return {
        {"film.mp4", "", std::string(3 << 20, 'v')}, {"bild1.jpg", "Erstes Bild", std::string(5 << 20, '1')},
        {"ton2.mp3", "", std::string(1 << 20, 's')}, {"bild2.jpg", "", std::string(20000, '2')},
        {"notiz.txt", "#", "nicht als Seite"},       {"text3.txt", "", "Seite drei"},
    };
}

struct Folder {
    QTemporaryDir dir;
    QString dav() const { return dir.filePath(QStringLiteral("show.dav")); }
    QString show() const { return dir.filePath(QStringLiteral("SHOW")); }
};

} // namespace

TEST(StreamingExtraction, TheFirstPageComesFirstThenPagesInPageOrderMediaLastAndTheResultIsTheSame) {
    Folder streamed, plain;
    ASSERT_TRUE(writeFile(streamed.dav(), buildDav(mixedShow())));
    ASSERT_TRUE(writeFile(plain.dav(), buildDav(mixedShow())));

    pack::StreamingExtraction extraction;
    extraction.start(streamed.dav(), streamed.show());
    const QStringList lines = extraction.waitForFirstPage();
    ASSERT_TRUE(extraction.finish());

    platform::ScriptedDialogs dialogs;
    pack::Extraction reference(dialogs);
    ASSERT_TRUE(reference.extractResourceFile(plain.dav(), plain.show()));

    EXPECT_EQ(extraction.files().order(),
              (QStringList{"film.mp4", "bild1.jpg", "bild2.jpg", "text3.txt", "notiz.txt", "ton2.mp3"}));
    // The list, the pages and the files are those of the ordinary extraction.
    EXPECT_EQ(lines, reference.archiveLines());
    EXPECT_EQ(extraction.extraction().archiveLines(), reference.archiveLines());
    EXPECT_EQ(extraction.extraction().listedNames(), reference.listedNames());
    for (const RawEntry& e : mixedShow())
        EXPECT_EQ(readFile(streamed.show() + "/" + QString::fromStdString(e.name)),
                  QByteArray::fromStdString(e.data))
            << e.name;
    EXPECT_EQ(readFile(streamed.show() + "/archiv.txt"), readFile(plain.show() + "/archiv.txt"));
    EXPECT_TRUE(extraction.takeMessages().isEmpty());
}

// The show reads its title, script and info texts as it opens, before its
// first page; its background sound starts with it, so it comes before the other media.
TEST(StreamingExtraction, TextsReadAtTheStartComeFirstAndTheBackgroundSoundBeforeOtherMedia) {
    Folder f;
    // The sketch and the film belong to the show without being pages: the picture is page 1.
    ASSERT_TRUE(writeFile(f.dav(), buildDav({{"skizze.jpg", "#", "k"},
                                             {"film.mp4", "#", "v"},
                                             {"bild1.jpg", "", "1"},
                                             {"BackSound.mp3", "", "s"},
                                             {"notiz.txt", "#", "n"},
                                             {"Titel.txt", "#", "t"},
                                             {"script.txt", "#", "c"}})));
    pack::StreamingExtraction extraction;
    extraction.start(f.dav(), f.show());
    ASSERT_TRUE(extraction.finish());
    EXPECT_EQ(extraction.files().order(), (QStringList{"bild1.jpg", "Titel.txt", "script.txt", "skizze.jpg",
                                                       "BackSound.mp3", "notiz.txt", "film.mp4"}));
    EXPECT_EQ(extraction.files().pageNames(), QStringList{"bild1.jpg"});
}

// The show ends while its files are still coming: the worker ends at once,
// writes nothing more and leaves no passing file; a wait for the rest ends.
TEST(StreamingExtraction, StoppingEndsTheWorkerAndWritesNothingMore) {
    Folder f;
    ASSERT_TRUE(writeFile(f.dav(), buildDav(mixedShow())));
    pack::StreamingExtraction extraction;
    extraction.holdBefore(QStringLiteral("text3.txt"));
    extraction.start(f.dav(), f.show());
    ASSERT_FALSE(extraction.waitForFirstPage().isEmpty());
    ASSERT_TRUE(extraction.waitFor(QStringLiteral("bild2.jpg")));
    extraction.stop();
    EXPECT_TRUE(extraction.files().finished());
    EXPECT_FALSE(extraction.waitFor(QStringLiteral("text3.txt")));
    EXPECT_EQ(QDir(f.show()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"bild1.jpg", "bild2.jpg", "film.mp4"}));
    EXPECT_TRUE(extraction.takeMessages().isEmpty());
}

TEST(StreamingExtraction, APageAskedForEarlyWaitsUntilItsFileIsWhole) {
    Folder f;
    ASSERT_TRUE(writeFile(f.dav(), buildDav(mixedShow())));
    pack::StreamingExtraction extraction;
    extraction.start(f.dav(), f.show());
    ASSERT_FALSE(extraction.waitForFirstPage().isEmpty());
    // Asked for at once, in the order a teacher pages: each is complete when the wait ends.
    const std::vector<RawEntry> entries = mixedShow();
    for (const char* name : {"text3.txt", "bild2.jpg", "film.mp4"}) {
        ASSERT_TRUE(extraction.waitFor(QString::fromLatin1(name))) << name;
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const RawEntry& e) { return e.name == name; });
        EXPECT_EQ(readFile(f.show() + "/" + name).size(), qsizetype(entry->data.size())) << name;
    }
    EXPECT_FALSE(extraction.waitFor(QStringLiteral("fehlt.jpg"))); // never in the show: no hang
    EXPECT_TRUE(extraction.finish());
}

TEST(StreamingExtraction, WaitingEndsWithTheFileWithEscOrWhenItCannotCome) {
    struct Case {
        const char* what;
        std::function<void(pack::ExtractedFiles&)> later;
        bool escPressed;
        bool expected;
    } cases[] = {
        {"put out later", [](pack::ExtractedFiles& f) { f.markOut(QStringLiteral("Bild1.JPG")); }, false,
         true},
        {"could not be written", [](pack::ExtractedFiles& f) { f.markMissing(QStringLiteral("bild1.jpg")); },
         false, false},
        {"the extraction ended", [](pack::ExtractedFiles& f) { f.finish(); }, false, false},
        {"Esc", [](pack::ExtractedFiles&) {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pack::ExtractedFiles files;
        files.setPlanned({QStringLiteral("bild1.jpg")}, {QStringLiteral("bild1.jpg")},
                         {QStringLiteral("bild1.jpg")});
        std::thread worker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            c.later(files);
        });
        int asked = 0;
        const bool out =
            files.waitFor(QStringLiteral("bild1.jpg"), [&] { return ++asked < 3 || !c.escPressed; });
        worker.join();
        EXPECT_EQ(out, c.expected);
        EXPECT_GT(asked, 0); // the wait lets the window look at its keys
    }
}

TEST(StreamingExtraction, AMissingShowGivesItsMessageToTheWindowAndNoPages) {
    Folder f;
    pack::StreamingExtraction extraction;
    extraction.start(f.dav(), f.show());
    EXPECT_TRUE(extraction.waitForFirstPage().isEmpty());
    EXPECT_FALSE(extraction.finish());
    const QStringList messages = extraction.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("show.dav\" nicht gefunden !")))
        << messages[0].toStdString();
}
