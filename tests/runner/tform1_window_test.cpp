// The main window offscreen: creation, the start screen, the two window
// modes, starting and leaving a show, panel dragging.

#include "tform1_testsupport.h"

#include "runner/packwindow.h"
#include "runner/screenlayout.h"
#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <string>
#include <utility>

namespace {

using tform1test::MainWindowTest;
using tform1test::ScreenSnapshot;

// Stands in for the pack window: "extracts" by writing the given files.
class FakePackWindow : public runner::PackWindow {
public:
    // The folder given here is what the form is told as the place of the extracted show. Tests
    // pass the real extraction folder, or the start folder to see what the form does with a wrong
    // one.
    explicit FakePackWindow(QString folder) : m_folder(std::move(folder)) {}
    // Only counts the call. A test that needs page files on disk writes them into the folder
    // itself before it starts the show.
    void extractShow() override { ++calls; }
    bool extractFailed() const override { return failed; }
    QString extractionFolder() const override { return m_folder; }
    // Hands out the lines as they are at the time of the call, so a test fills `lines` before
    // startShow().
    QStringList archiveLines() const override { return lines; }

    int calls = 0;
    bool failed = false;
    QStringList lines;

private:
    QString m_folder;
};

// One even colour over the whole area, so that JPEG compression and scaling leave the middle pixel
// close to the colour put in.
QImage solidPicture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A key pressed and let go over `receiver`.
void sendKeyStroke(QWidget* receiver, int key) {
    // sendEvent() delivers at once and returns after the handlers have run. That is why the events
    // may live on the stack, and why a caller can check the form's state straight after this
    // helper.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &release);
}

// The local point is (5, 5) in each event, whatever the mouse does; only `global` tells how far it
// has moved. A drag that measured in local coordinates would see no movement here.
void sendMouse(QWidget* receiver, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(5, 5), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

// Clicks the navigator's [E] label, as the user ends a show.
void clickEndLabel(runner::TForm1& form) {
    // Found by object name below Panel1. A failing ASSERT leaves only this helper, not the test
    // that called it, but it keeps the lines below from using a null pointer.
    auto* label = form.Panel1->findChild<QLabel*>(QStringLiteral("Label10"));
    ASSERT_NE(label, nullptr);
    // `buttons` is the state after the event, as Qt reports it: the left button is held after the
    // press, and nothing is held after the release below.
    sendMouse(label, QEvent::MouseButtonPress, label->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, label->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
              Qt::NoButton);
}

TEST_F(MainWindowTest, CreationGivesTheStartScreen) {
    auto form = makeWindow();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("lumashow"));
    // The window has not been shown yet. The snapshot asks isVisibleTo(), which tells whether a
    // child would be visible if the form were, so the test needs no show().
    EXPECT_EQ(ScreenSnapshot::of(*form).visibleControls, QStringList{QStringLiteral("Button1")});
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Start SHOW"));
    EXPECT_EQ(form->Button1->font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(form->Button1->font().pointSizeF(), 19.0);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(100, 120, 140));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->Label11->text(), QStringLiteral("000"));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 4000);
    EXPECT_EQ(form->Image1->size(), QSize(960, 720));
    EXPECT_EQ(form->pageCanvas.size(), QSize(960, 720));

    const runner::ShowState& state = form->state();
    EXPECT_EQ(state.run.startFolder, m_start);
    EXPECT_EQ(state.run.showFolder, m_start);
    EXPECT_FALSE(state.show.showRunning);
    EXPECT_EQ(state.run.extractionFolder, extractionFolder());
    struct stat st {};
    // lstat() does not follow a symlink, so a link to a folder would fail the S_ISDIR check below.
    // The mask 0777 then leaves the permission bits alone: 0700 means access for the owner only.
    ASSERT_EQ(::lstat(QFile::encodeName(extractionFolder()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Four lines are expected, and the size is asserted first because the checks index up to 3.
    // The content of protocolHead[2] is left open.
    const QStringList protocolHead = form->Memo9->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(protocolHead.size(), 4);
    EXPECT_EQ(protocolHead[0], QStringLiteral(" "));
    EXPECT_EQ(protocolHead[1], QStringLiteral("tform1_window_test"));
    EXPECT_EQ(protocolHead[3], QStringLiteral(" "));
    EXPECT_TRUE(m_dialogs.records().empty());
}

TEST_F(MainWindowTest, WideScreenScalesControlsByHeight) {
    auto form = makeWindow(platform::ScreenInfo::of(1920, 1080));
    // The height alone gives the factor: 1080 / 768 = 1.40625. The width would give 1920 / 1024 =
    // 1.875 and push controls of a 4:3 layout apart.
    const double f = 1080 / 768.0;
    EXPECT_EQ(form->Button1->geometry(), QRect(runner::scaled(382, f), runner::scaled(344, f),
                                               runner::scaled(260, f), runner::scaled(64, f)));
    EXPECT_NEAR(form->Button1->font().pointSizeF(), 19.0 * f, 0.01);
    // Controls on a panel scale with it; the page counter keeps the panel's font.
    EXPECT_EQ(form->Label11->geometry(), QRect(runner::scaled(10, f), runner::scaled(4, f),
                                               runner::scaled(90, f), runner::scaled(26, f)));
    EXPECT_NEAR(form->Label11->font().pointSizeF(), 16.0 * f, 0.01);
    // Activation lays these out for the real screen, unscaled.
    EXPECT_EQ(form->Panel6->size(), QSize(240, 930));
    // Kept 30 pixels from the right edge: 1920 - 710 - 30 = 1180 is the expected x.
    EXPECT_EQ(form->Panel7->geometry(), QRect(1920 - 710 - 30, 10, 710, 710));
    EXPECT_EQ(form->Image5->geometry(), QRect(10, 10, 690, 690));
    EXPECT_EQ(form->Memo7->geometry(), QRect(10, 10, 1056, 918));
    EXPECT_EQ(form->Panel1->y(), 1080 - 2 * form->Panel1->height());
    // The stage stays 4:3 but does not follow the factor f: 720 * 1.40625 would be about 1012
    // pixels high, while 900 is expected.
    EXPECT_EQ(form->Image1->size(), QSize(1200, 900));
}

TEST_F(MainWindowTest, TestPanelHeadingShowsEveryLineWholeOnEachScreen) {
    const QString heading =
        QStringLiteral("   \n  Editor, Bilder, Media-\n  player und Rechner\n  mit Maus verschiebbar.\n"
                       "  ------------------------------\n  Die Antworten in die\n  Lücken schreiben und\n  "
                       "dann <<Bewerten>>.");
    // Only the first pair names its type, the others take it over. The sizes mix 4:3, 5:4, 16:9
    // and 16:10, because fonts that grow with the height can outgrow a panel whose width follows
    // other rules.
    for (const auto& [width, height] :
         {std::pair{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {2560, 1600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto form = makeWindow(platform::ScreenInfo::of(width, height));
        EXPECT_EQ(form->Label25->text(), heading);
        const QFontMetrics metrics(form->Label25->font());
        // Measured line by line with the label's own font. The label's rectangle alone would not
        // show that a long line is cut off inside it.
        for (const QString& line : heading.split(QLatin1Char('\n')))
            EXPECT_LE(form->Label25->x() + metrics.horizontalAdvance(line), form->Panel6->width())
                << "cut off at the panel's edge: " << line.toStdString();
        EXPECT_LE(form->Label25->geometry().right(), form->Panel6->width());
        EXPECT_GT(form->Memo6->y(), form->Label25->geometry().bottom())
            << "the answer list lies under the heading";
    }
}

// Plants symlinks where the form wants its folders and checks three things for each case: the
// message shown, the folder chosen in the end, and that the link's target stays empty.
TEST_F(MainWindowTest, ExtractionFolderThatCannotBeMadeSafe) {
    struct Case {
        bool cacheIsSymlink; // the private temporary folder cannot be used
        bool showIsSymlink;  // the extraction folder found is a symlink
        QString message;
        QString folderBelow; // "cache" or "start"
    };
    // With a usable cache folder the form reports the planted link and keeps the path below the
    // cache. With a linked cache folder it moves to SHOW in the start folder, silently if that
    // place is free, and with the other message if a link lies there too.
    const Case cases[] = {
        {false, true, QStringLiteral("Abbruch: Interner Fehler (1)"), QStringLiteral("cache")},
        {true, false, QString(), QStringLiteral("start")},
        {true, true, QStringLiteral("Abbruch: Externer Fehler (1)"), QStringLiteral("start")},
    };
    for (const Case& c : cases) {
        // New for each case and removed at its end. Its "target" folder is what the links point
        // to, so anything written through a link would turn up there.
        QTemporaryDir elsewhere;
        ASSERT_TRUE(QDir().mkpath(elsewhere.filePath(QStringLiteral("target"))));
        const QString cacheFolder = m_cache + QStringLiteral("/lumashow");
        // Links first, so that removing a folder never follows one.
        for (const QString& old : {cacheFolder, m_start + QStringLiteral("/SHOW")}) {
            // The cases share one cache and one start folder, so the leftovers of the case before
            // must go. QFile::remove() takes away a link or a file but fails on a real folder, and
            // only then is the folder emptied and removed.
            if (!QFile::remove(old)) QDir(old).removeRecursively();
        }
        if (c.cacheIsSymlink) {
            ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target")), cacheFolder));
        }
        // Below the cache folder: this program's own folder, already claimed.
        const QString planted = c.cacheIsSymlink ? m_start + QStringLiteral("/SHOW") : extractionFolder();
        if (c.showIsSymlink) {
            // A link can only be made in a folder that exists. mkpath() also succeeds when the
            // folder is there already, as the start folder is.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(planted).absolutePath()));
            ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target")), planted));
        }
        // Drops the messages of the case before, so that the comparison below sees only those from
        // creating this window.
        m_dialogs.clear();
        auto form = makeWindow();
        // An empty message stands for no dialog at all, not for a dialog with an empty text.
        const QStringList expected = c.message.isEmpty() ? QStringList() : QStringList{c.message};
        EXPECT_EQ(m_dialogs.messages(), expected) << c.message.toStdString();
        const QString expectedFolder =
            c.folderBelow == QStringLiteral("cache") ? extractionFolder() : m_start + QStringLiteral("/SHOW");
        EXPECT_EQ(form->state().run.extractionFolder, expectedFolder);
        EXPECT_TRUE(form->Button1->isVisibleTo(form.get())) << "start-up goes on";
        // Nothing was created through the symlinks.
        EXPECT_TRUE(QDir(elsewhere.filePath(QStringLiteral("target"))).isEmpty());
    }
}

// Writes averz.stm before the window is created and reads panelFolder right after, so the file has
// to be taken in during creation. Damaged files must give an empty folder name.
TEST_F(MainWindowTest, StartFolderFileGivesThePanelFolder) {
    struct Case {
        QByteArray bytes;
        QString expected;
        const char* why;
    };
    // In Windows-1252 the Ü is one byte, so the path has 20 bytes; in UTF-8 it would have 21. The
    // length field counts these bytes, not the characters as UTF-8 would store them.
    const QByteArray path = platform::toCp1252(QStringLiteral("/home/lehrer/Übungen"));
    // Puts a four-byte length, lowest byte first, in front of the text. For n = 20 the bytes are
    // 14 00 00 00 in hex. The length is passed separately so that a case can claim more than the
    // text holds.
    const auto withLength = [](quint32 n, const QByteArray& text) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b.append(static_cast<char>((n >> (8 * i)) & 0xff));
        return b + text;
    };
    // The second case claims 21 bytes where 20 follow. The third claims 0xffffffff, which would be
    // -1 if read into a signed 32-bit number. The last has two bytes and so cannot even fill the
    // length field.
    const Case cases[] = {
        {withLength(path.size(), path), QStringLiteral("/home/lehrer/Übungen"), "Windows-1252 path"},
        {withLength(path.size() + 1, path), QString(), "length past the end of the file"},
        {withLength(0xffffffffu, path), QString(), "huge length"},
        {QByteArray("\x05\x00", 2), QString(), "shorter than its length field"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QDir().mkpath(extractionFolder()));
        QFile file(extractionFolder() + QStringLiteral("/averz.stm"));
        // The same file is used for each case, so the old bytes have to go first; the third case
        // would otherwise leave its long content behind the two bytes of the last one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing writes out what QFile still buffers. The window created next would otherwise
        // find an incomplete file.
        file.close();
        auto form = makeWindow();
        EXPECT_EQ(form->state().run.panelFolder, c.expected) << c.why;
    }
}

// One whole round: start, first page, Esc, start again. The picture is written after makeWindow(),
// because creating the window is what makes the extraction folder.
TEST_F(MainWindowTest, StartShowShowsPageZeroAndEscReturnsToTheStartScreen) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    platform::JpegDecoder jpeg;
    ASSERT_TRUE(jpeg.encodeFile(solidPicture(QSize(400, 300), QColor(220, 40, 40)),
                                folder + QStringLiteral("/rot.jpg")));
    FakePackWindow pack(folder);
    // The part after the semicolon belongs to the line but not to the file name. seite.txt is not
    // written in this test; the page count of 2 comes from the lines alone.
    pack.lines = QStringList{QStringLiteral("rot.jpg; Ein roter Bildschirm"), QStringLiteral("seite.txt")};
    form->setPackWindow(&pack);

    form->startShow();
    EXPECT_EQ(pack.calls, 1);
    EXPECT_TRUE(m_dialogs.records().empty());
    // Bound once and read again after Esc and after the second start, so the checks always see the
    // form's current state and not a copy from here.
    const runner::ShowState& state = form->state();
    EXPECT_TRUE(state.show.showRunning);
    EXPECT_TRUE(state.run.startedFromPack);
    EXPECT_EQ(state.run.showFolder, folder);
    EXPECT_EQ(state.show.pageCount, 2);
    EXPECT_EQ(state.show.pageIndex, 0);
    EXPECT_EQ(form->RichEdit1->toPlainText(), pack.lines.join(QLatin1Char('\n')));
    EXPECT_FALSE(form->isFramed());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(form->ScrollBox1->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Panel1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Button1->isVisibleTo(form.get())) << "Space must not start the show again";
    EXPECT_EQ(form->ScrollBox1->geometry(), form->rect());
    // The label counts from one while pageIndex counts from zero, so index 0 of 2 pages reads
    // "1/2".
    EXPECT_EQ(form->Label11->text(), QStringLiteral("1/2"));
    // The 4:3 picture fills the 4:3 stage; its middle is red.
    const QImage shown = form->Image1->pixmap().toImage();
    // Stops here if no picture was drawn, as a null image has no middle pixel to ask for.
    ASSERT_FALSE(shown.isNull());
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // JPEG is lossy and the picture is scaled up to the stage, so the colour may be off by up to 8
    // steps.
    EXPECT_NEAR(middle.red(), 220, 8);
    EXPECT_NEAR(middle.green(), 40, 8);

    // Esc reaches the show through key preview, even with a control focused.
    QWidget* receiver = form->focusWidget() ? form->focusWidget() : form.get();
    sendKeyStroke(receiver, Qt::Key_Escape);
    EXPECT_FALSE(state.show.showRunning);
    EXPECT_FALSE(state.run.startedFromPack);
    EXPECT_EQ(state.show.pageCount, 0);
    EXPECT_EQ(state.run.showFolder, m_start);
    EXPECT_TRUE(form->isFramed());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form->ScrollBox1->frameShape(), QFrame::Panel);
    // The start screen after a show has its own colour and picture size: (150, 160, 180) and 1000
    // x 750, against (100, 120, 140) and 960 x 720 after creation. A comparison with a snapshot
    // taken before the show would therefore fail.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(150, 160, 180));
    EXPECT_EQ(ScreenSnapshot::of(*form).visibleControls, QStringList{QStringLiteral("Button1")});
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(1000, 750));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/rot.jpg"))) << "Esc keeps the extracted show";

    // A new start works again.
    form->startShow();
    EXPECT_TRUE(state.show.showRunning);
    // The second start asks the pack window to extract again, although Esc left the files in
    // place.
    EXPECT_EQ(pack.calls, 2);
}

// The Esc that closes a dialog is let go over the main window afterwards; the
// key belonged to the dialog and must not end the show.
TEST_F(MainWindowTest, EscThatClosesADialogNeverEndsTheShow) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    ASSERT_TRUE(platform::JpegDecoder().encodeFile(solidPicture(QSize(400, 300), Qt::red),
                                                   folder + QStringLiteral("/rot.jpg")));
    FakePackWindow pack(folder);
    pack.lines = QStringList{QStringLiteral("rot.jpg")};
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);
    // Stands for the widget that gets the keys while the show runs; without a focused control that
    // is the form itself.
    QWidget* receiver = form->focusWidget() ? form->focusWidget() : form.get();

    for (const bool withInput : {false, true}) { // a plain box, and one with a focused input line
        QDialog dialog(form.get());
        // The dialog owns the input line and deletes it. With focus there, Esc reaches the line
        // first, which leaves it to the dialog.
        if (withInput) (new QLineEdit(&dialog))->setFocus();
        // exec() blocks, so the key has to be queued before it. The timer fires once the dialog's
        // own event loop runs. Only the press is sent there; the release follows over the main
        // window, after the dialog has closed.
        QTimer::singleShot(0, &dialog, [&] {
            QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            QTest::keyPress(target, Qt::Key_Escape);
        });
        // Rejected shows that the press did close the dialog. Without that, the release below
        // would prove nothing.
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        QTest::keyRelease(receiver, Qt::Key_Escape);
        EXPECT_TRUE(form->state().show.showRunning) << withInput;
    }
    // A key that another window took while this one had it pressed is not let go here either.
    QTest::keyPress(receiver, Qt::Key_Escape);
    QDialog box(form.get());
    // Here the box gets a press and a release of its own, between the form's press above and the
    // form's release below. A form that only remembered its own press would end the show at that
    // release.
    QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
    box.exec();
    QTest::keyRelease(receiver, Qt::Key_Escape);
    EXPECT_TRUE(form->state().show.showRunning);

    QTest::keyClick(receiver, Qt::Key_Escape); // Esc on the show itself still ends it
    EXPECT_FALSE(form->state().show.showRunning);
}

// After Esc the start screen is where it was before the show, in the state it had.
TEST_F(MainWindowTest, EscBringsTheStartScreenBackToItsPlace) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    ASSERT_TRUE(platform::JpegDecoder().encodeFile(solidPicture(QSize(400, 300), Qt::red),
                                                   folder + QStringLiteral("/rot.jpg")));
    FakePackWindow pack(folder);
    pack.lines = QStringList{QStringLiteral("rot.jpg")};
    form->setPackWindow(&pack);
    form->show();
    for (const bool moved : {true, false}) { // placed by the user, and maximised as at program start
        if (moved) {
            form->setWindowState(Qt::WindowNoState);
            form->setGeometry(30, 20, 600, 400);
        }
        // Taken just before each start, because the show changes both the place and the window
        // state.
        const QRect before = form->geometry();
        const Qt::WindowStates stateBefore = form->windowState();
        form->startShow();
        // Makes sure that the show really changed the window. If it had stayed as it was, the
        // comparisons after Esc would hold without anything being restored.
        ASSERT_TRUE(form->windowState().testFlag(Qt::WindowFullScreen));
        QWidget* receiver = form->focusWidget() ? form->focusWidget() : form.get();
        sendKeyStroke(receiver, Qt::Key_Escape);
        ASSERT_FALSE(form->state().show.showRunning);
        EXPECT_EQ(form->geometry(), before) << moved;
        EXPECT_EQ(form->windowState(), stateBefore) << moved;
        EXPECT_TRUE(form->isFramed());
        EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
}

// Leaving by the navigator's [E] does more than Esc: it removes the extracted files, clears the
// archive text, returns to the start folder and asks for the end of the program.
TEST_F(MainWindowTest, EndOfAPackedShowRemovesItsFolderAndEndsTheProgram) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    QFile page(folder + QStringLiteral("/seite.txt"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("Text\r\n");
    page.close();
    FakePackWindow pack(folder);
    pack.lines = QStringList{QStringLiteral("seite.txt")};
    form->setPackWindow(&pack);
    // The end of the program is requested by a signal, so the test can count it and go on checking
    // the form afterwards. The spy has to be connected before the click.
    QSignalSpy ended(form.get(), &runner::TForm1::programEndRequested);

    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);
    QDir::setCurrent(folder); // the show changes into its folder while it runs
    clickEndLabel(*form);

    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The folder just removed was the current one, so the form has to change back to the start
    // folder; otherwise the process would be left in a folder that is gone.
    EXPECT_EQ(QDir::currentPath(), m_start);
    EXPECT_TRUE(form->RichEdit1->toPlainText().isEmpty());
    EXPECT_FALSE(form->state().show.showRunning);
}

// Guards the removal tested above: when the show's folder is the start folder, ending the show
// must leave the user's own files there.
TEST_F(MainWindowTest, EndOfAShowNeverEmptiesTheStartFolder) {
    auto form = makeWindow();
    QFile own(m_start + QStringLiteral("/eigene.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("Meine Notizen\r\n");
    own.close();
    FakePackWindow pack(m_start); // a pack window that extracted into the start folder
    pack.lines = QStringList{QStringLiteral("eigene.txt")};
    form->setPackWindow(&pack);
    form->startShow();
    clickEndLabel(*form);
    EXPECT_TRUE(QFileInfo::exists(m_start + QStringLiteral("/eigene.txt")));
}

TEST_F(MainWindowTest, ShowKeysDoNothingOnTheStartScreen) {
    auto form = makeWindow();
    QSignalSpy ended(form.get(), &runner::TForm1::programEndRequested);
    const ScreenSnapshot before = ScreenSnapshot::of(*form);
    // Calls the handler directly, without a press before it, so the outcome depends on the
    // handler's own check that a show is running.
    form->FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
    form->FormKeyUp(Qt::Key_F9, Qt::NoModifier);
    // Compares each field of the snapshot, so a change of place, colour, window flags or archive
    // text would show up as well as a started show.
    EXPECT_EQ(ScreenSnapshot::of(*form), before);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(QFileInfo::exists(extractionFolder()));
}

TEST_F(MainWindowTest, PanelsMoveWithTheMouse) {
    auto form = makeWindow();
    // `pressed` gets the events and `moved` is the widget whose place is checked. They differ
    // where a label or picture serves as the handle of the panel around it.
    struct Case {
        QWidget* pressed;
        QWidget* moved;
        Qt::MouseButton button;
        bool moves;
        const char* why;
    };
    const Case cases[] = {
        {form->Panel1, form->Panel1, Qt::LeftButton, true, "navigator"},
        {form->Panel2, form->Panel2, Qt::LeftButton, true, "brightness panel"},
        {form->Panel3, form->Panel3, Qt::RightButton, true, "media panel, any button"},
        {form->Panel5, form->Panel5, Qt::LeftButton, true, "subtitle"},
        {form->Label25, form->Panel6, Qt::LeftButton, true, "test panel by its heading"},
        {form->Image5, form->Panel7, Qt::LeftButton, true, "media picture"},
        {form->Image5, form->Panel7, Qt::RightButton, false, "media picture, right button"},
        {form->Panel4, form->Panel4, Qt::LeftButton, false, "the chess panel stays"},
    };
    for (const Case& c : cases) {
        // Read anew for each case, since earlier cases have moved some panels: the second Image5
        // case starts where the first one left Panel7.
        const QPoint start = c.moved->pos();
        const QPoint global(300, 300);
        // Each event is made just before it is sent: mouse events of one
        // device share their point, so a later event would change an earlier one.
        sendMouse(c.pressed, QEvent::MouseButtonPress, global, c.button, c.button);
        // A move reports no button of its own; the one held down stands only in `buttons`.
        sendMouse(c.pressed, QEvent::MouseMove, global + QPoint(40, -25), Qt::NoButton, c.button);
        sendMouse(c.pressed, QEvent::MouseButtonRelease, global + QPoint(40, -25), c.button, Qt::NoButton);
        // The panel follows the global distance exactly: pressed at (300, 300) and moved to (340,
        // 275), it ends 40 to the right and 25 higher. A panel that must not move keeps its old
        // place.
        EXPECT_EQ(c.moved->pos(), c.moves ? start + QPoint(40, -25) : start) << c.why;
        // A move after the release drags nothing.
        sendMouse(c.pressed, QEvent::MouseMove, global + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(c.moved->pos(), c.moves ? start + QPoint(40, -25) : start) << c.why;
    }
}

TEST_F(MainWindowTest, ResizingGivesTheArchiveText75PercentOfTheWidth) {
    auto form = makeWindow();
    // The event is made by hand and the form keeps its real size. The expected 481 is 641 * 0.75 =
    // 480.75 rounded up, so the width has to come from the event, and cutting off the fraction
    // would give 480.
    QResizeEvent resize(QSize(641, 480), form->size());
    QApplication::sendEvent(form.get(), &resize);
    EXPECT_EQ(form->RichEdit1->width(), 481); // 480.75
    EXPECT_EQ(form->Memo1->width(), 481);
}

} // namespace
