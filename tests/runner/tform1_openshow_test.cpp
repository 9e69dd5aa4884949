// "Start SHOW" when the start folder has no show.dav: after the pack window's
// message the open dialog offers another .dav, which then plays as show.dav
// would; Esc in it cancels as before. The program's opened show plays instead
// of show.dav.

#include "tform1_testsupport.h"

#include "pack/packer.h"
#include "pack/tform8.h"
#include "runner/packwindow.h"
#include "runner/pagedisplay.h"
#include "runner/showrunner.h"
#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

using tform1test::MainWindowTest;
using Kind = platform::ScriptedDialogs::Kind;

// Leaves each modal pack window once the extraction of this opening has
// begun (its status line shows) and has listed a name or failed; a time limit
// keeps a window that never gets there from hanging the test.
void closePackWindowsWhenDone(pack::TForm8& window) {
    auto* poll = new QTimer(&window);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [clock, &window] {
        if (QApplication::activeModalWidget() != &window) return;
        const bool begun = !window.Edit1->text().isEmpty();
        if (!(begun && (window.ListBox1->count() > 0 || window.extractFailed())) && clock->elapsed() < 10000)
            return;
        window.close();
        clock->restart();
    });
    poll->start(20);
}

class OpenShowTest : public MainWindowTest {
protected:
    // A packed show of one green picture page, outside the start folder.
    QString packShow(const QString& name) {
        const QString folder = m_root.filePath(QStringLiteral("made"));
        EXPECT_TRUE(QDir().mkpath(folder));
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(30, 180, 40));
        platform::JpegDecoder jpeg;
        EXPECT_TRUE(jpeg.encodeFile(picture, folder + QStringLiteral("/gruen.jpg")));
        EXPECT_TRUE(platform::writeCp1252Lines(folder + QStringLiteral("/archiv.txt"),
                                               {QStringLiteral("gruen.jpg; Grün")}));
        const QString dav = m_root.filePath(name);
        QString message;
        EXPECT_TRUE(pack::createResourceFile(dav, folder, message)) << message.toStdString();
        return dav;
    }

    struct Run {
        std::unique_ptr<runner::TForm1> form;
        std::unique_ptr<pack::TForm8> packWindow;
        std::unique_ptr<runner::PackWindowOf<pack::TForm8>> port;
    };
    Run makeRun() {
        Run r;
        r.form = makeWindow();
        r.packWindow = std::make_unique<pack::TForm8>(m_dialogs, r.form->screen());
        r.port = std::make_unique<runner::PackWindowOf<pack::TForm8>>(*r.packWindow);
        r.form->setPackWindow(r.port.get());
        closePackWindowsWhenDone(*r.packWindow);
        return r;
    }
    QString missingMessage() const {
        return QStringLiteral("Datei \"") + m_start + QStringLiteral("/show.dav\" nicht gefunden !");
    }
};

TEST_F(OpenShowTest, MissingShowDavOffersTheOpenDialogAndPlaysTheChosenShow) {
    const QString dav = packShow(QStringLiteral("erdkunde.dav"));
    m_dialogs.setAnswers({QStringLiteral("OK"), dav}); // the pack window's message, the open dialog
    Run r = makeRun();
    r.form->startShow();

    EXPECT_EQ(m_dialogs.messages(), QStringList{missingMessage()});
    const auto& records = m_dialogs.records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[1].kind, Kind::OpenFile);
    EXPECT_EQ(records[1].caption, QStringLiteral("SHOW öffnen"));
    EXPECT_TRUE(r.form->state().show.showRunning);
    EXPECT_EQ(r.form->state().show.pageCount, 1);
    EXPECT_TRUE(r.form->state().run.startedFromPack);
    EXPECT_TRUE(QFileInfo::exists(extractionFolder() + QStringLiteral("/gruen.jpg")));
    EXPECT_EQ(r.form->state().run.startFolder, m_start); // the start folder stays the program's
}

TEST_F(OpenShowTest, EscInTheOpenDialogCancelsAsBefore) {
    m_dialogs.setAnswers({QStringLiteral("OK"), QStringLiteral("ESC")});
    Run r = makeRun();
    r.form->startShow();
    EXPECT_EQ(m_dialogs.messages(),
              (QStringList{missingMessage(), QStringLiteral("SHOW wurde abgebrochen!")}));
    EXPECT_FALSE(r.form->state().show.showRunning);
    EXPECT_FALSE(r.form->state().run.startedFromPack);
}

TEST_F(OpenShowTest, ADamagedShowDavIsNotAskedAgain) {
    QFile bad(m_start + QStringLiteral("/show.dav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(100, 'x'));
    bad.close();
    Run r = makeRun();
    r.form->startShow();
    for (const auto& record : m_dialogs.records())
        EXPECT_NE(record.kind, Kind::OpenFile);
    EXPECT_EQ(m_dialogs.messages().last(), QStringLiteral("SHOW wurde abgebrochen!"));
}

TEST_F(OpenShowTest, TheOpenedShowPlaysInsteadOfShowDav) {
    const QString dav = packShow(QStringLiteral("geometrie.dav"));
    Run r = makeRun();
    r.form->setOpenedShow(dav);
    r.form->startShow();
    EXPECT_TRUE(m_dialogs.records().empty()) << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.form->state().show.showRunning);
    EXPECT_EQ(r.form->state().show.pageCount, 1);
}

// While the pack window waits for "Weiter zur SHOW" the first page's picture
// is decoded: the show starts with it ready instead of decoding it then.
TEST_F(OpenShowTest, TheFirstPageIsDecodedWhileThePackWindowWaits) {
    const QString dav = packShow(QStringLiteral("geometrie.dav"));
    Run r;
    r.form = makeWindow();
    runner::TForm1* form = r.form.get();
    r.packWindow = std::make_unique<pack::TForm8>(m_dialogs, r.form->screen());
    r.port = std::make_unique<runner::PackWindowOf<pack::TForm8>>(*r.packWindow);
    r.form->setPackWindow(r.port.get());
    r.form->setOpenedShow(dav);
    bool readyWhileOpen = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != r.packWindow.get()) return;
        runner::PictureAhead& ahead = form->showRunner().display().pictureAhead();
        readyWhileOpen = !ahead.keptKeys().empty();
        if (readyWhileOpen || clock.elapsed() > 10000) r.packWindow->close();
    });
    poll.start(5);
    r.form->startShow();
    ASSERT_TRUE(r.form->state().show.showRunning);
    EXPECT_TRUE(readyWhileOpen);
    const runner::PictureAhead::Stats st = r.form->showRunner().display().pictureAhead().stats();
    EXPECT_EQ(st.hits + st.waits, 1);
    EXPECT_EQ(st.misses, 0);
    EXPECT_GT(r.form->Image1->pixmap().toImage().pixelColor(10, 10).green(), 150);
}

// A show whose second page is held back before the extraction writes it.
class ComingPageTest : public OpenShowTest {
protected:
    static constexpr qint64 large = qint64(4) << 20;
    void SetUp() override {
        OpenShowTest::SetUp();
        const QString folder = m_root.filePath(QStringLiteral("made"));
        ASSERT_TRUE(QDir().mkpath(folder));
        platform::JpegDecoder jpeg;
        for (const auto& [name, colour] :
             {std::pair{"gruen.jpg", QColor(30, 180, 40)}, {"blau.jpg", QColor(20, 40, 200)}}) {
            QImage picture(400, 300, QImage::Format_RGB32);
            picture.fill(colour);
            ASSERT_TRUE(jpeg.encodeFile(picture, folder + QLatin1Char('/') + QLatin1String(name)));
        }
        // The decoder stops at the picture's end: the rest only makes the file large.
        ASSERT_TRUE(QFile::resize(folder + QStringLiteral("/blau.jpg"), large));
        ASSERT_TRUE(platform::writeCp1252Lines(folder + QStringLiteral("/archiv.txt"),
                                               {QStringLiteral("gruen.jpg"), QStringLiteral("blau.jpg")}));
        QString message;
        ASSERT_TRUE(pack::createResourceFile(m_start + QStringLiteral("/show.dav"), folder, message))
            << message.toStdString();
    }
    // The show running on page 1, its extraction held before blau.jpg.
    Run startHeld() {
        Run r = makeRun();
        r.packWindow->holdExtractionBefore(QStringLiteral("blau.jpg"));
        r.form->show();
        r.form->startShow();
        EXPECT_TRUE(r.form->state().show.showRunning);
        EXPECT_EQ(r.form->state().show.pageCount, 2);
        EXPECT_TRUE(r.port->fileIsOut(QStringLiteral("gruen.jpg")));
        EXPECT_FALSE(r.port->fileIsOut(QStringLiteral("blau.jpg")));
        EXPECT_TRUE(r.packWindow->extractionRunning());
        return r;
    }
    QStringList filesInShow() const {
        return QDir(extractionFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// A show starts once its first page is out; asking for the page still to
// come waits until its whole file is in place.
TEST_F(ComingPageTest, TheShowStartsBeforeItsLastPageIsOutWhichWaitsForIt) {
    Run r = startHeld();
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(r.form->Image1->pixmap().toImage().pixelColor(10, 10).green(), 150);

    r.packWindow->releaseExtraction();
    QTest::keyClick(r.form.get(), Qt::Key_Right);
    EXPECT_EQ(r.form->state().show.pageIndex, 1);
    EXPECT_TRUE(r.port->fileIsOut(QStringLiteral("blau.jpg")));
    EXPECT_EQ(QFileInfo(extractionFolder() + QStringLiteral("/blau.jpg")).size(), large);
    const QColor shown = r.form->Image1->pixmap().toImage().pixelColor(10, 10);
    EXPECT_GT(shown.blue(), 150);
    EXPECT_LT(shown.green(), 100);

    r.form->endShow();
    EXPECT_FALSE(QFileInfo::exists(extractionFolder() + QStringLiteral("/blau.jpg")));
}

// Every way a show ends stops its extraction before anything else: nothing
// is written afterwards, and the program may quit while files are coming.
TEST_F(ComingPageTest, EveryEndOfTheShowStopsItsExtraction) {
    for (const char* end : {"Esc", "end of the show", "program quits"}) {
        SCOPED_TRACE(end);
        Run r = startHeld();
        if (end == std::string("Esc")) QTest::keyClick(r.form.get(), Qt::Key_Escape);
        if (end == std::string("end of the show")) r.form->endShow();
        if (end == std::string("program quits")) {
            r.form->setPackWindow(nullptr);
            r.port.reset();
            r.packWindow.reset(); // would wait for ever for a held worker
        } else {
            EXPECT_FALSE(r.form->state().show.showRunning);
            EXPECT_FALSE(r.packWindow->extractionRunning());
        }
        EXPECT_FALSE(filesInShow().contains(QStringLiteral("blau.jpg")));
        for (const QString& name : filesInShow())
            EXPECT_FALSE(name.endsWith(QStringLiteral(".part"))) << name.toStdString();
        EXPECT_TRUE(m_dialogs.messages().isEmpty())
            << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
        QDir(extractionFolder()).removeRecursively();
    }
}

// A full disk while the show runs is told when it happens, not at the end;
// the page whose file could not be written is missing.
TEST_F(ComingPageTest, AWriteErrorWhileTheShowRunsIsToldAtOnce) {
    Run r = startHeld();
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = large / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    r.packWindow->releaseExtraction();
    const bool out = r.port->waitForFile(QStringLiteral("blau.jpg"), [] { return true; });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(out);

    QElapsedTimer clock;
    clock.start();
    while (m_dialogs.messages().isEmpty() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(m_dialogs.messages(),
              QStringList{QStringLiteral("Die Datei \"blau.jpg\" kann nicht geschrieben "
                                         "werden: Auf dem Datenträger ist kein Platz mehr.")});
    EXPECT_TRUE(r.form->state().show.showRunning);
    EXPECT_FALSE(QFileInfo::exists(extractionFolder() + QStringLiteral("/blau.jpg")));

    m_dialogs.clear();
    QTest::keyClick(r.form.get(), Qt::Key_Right);
    EXPECT_EQ(r.form->state().show.pageIndex, 1);
    EXPECT_LT(r.form->Image1->pixmap().toImage().pixelColor(10, 10).blue(), 150); // never a cut file
    r.form->endShow();
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << m_dialogs.messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
