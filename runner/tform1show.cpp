#include "runner/tform1.h"

#include "runner/packwindow.h"
#include "runner/showopening.h"
#include "runner/showrunner.h"
#include "system/documents.h"
#include "system/folders.h"
#include "system/processes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

// The course of a show in the main window: "Start SHOW" with the show's
// extraction, the switch between the framed and the full-screen stage, and
// the way back to the start screen at the show's or the program's end.

namespace runner {
namespace {

const QColor kAfterShowColour(150, 160, 180);

} // namespace

void TForm1::setWindowFlagsKeepingVisibility(Qt::WindowFlags flags) {
    if (flags == windowFlags()) return;
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible) show();
}

void TForm1::setFullScreen(bool framed) {
    m_framed = framed;
    Qt::WindowFlags flags = windowFlags();
    if (framed) {
        ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Raised);
        ScrollBox1->setLineWidth(1);
        flags &= ~Qt::FramelessWindowHint;
        setWindowFlagsKeepingVisibility(flags);
        setGeometry(0, 0, m_screen.width, m_screen.height);
        setWindowState(Qt::WindowMaximized);
    } else {
        ScrollBox1->setFrameStyle(QFrame::NoFrame);
        flags |= Qt::FramelessWindowHint;
        setWindowFlagsKeepingVisibility(flags);
        setGeometry(0, 0, m_screen.width, m_screen.height);
        setWindowState(Qt::WindowFullScreen);
    }
}

void TForm1::setPackWindow(PackWindow* packWindow) {
    if (m_packWindow) m_packWindow->setFirstPageNotice({});
    m_packWindow = packWindow;
    // While the pack window waits for "Weiter zur SHOW", the first page's
    // picture is decoded: the show then starts with it ready.
    if (m_packWindow)
        m_packWindow->setFirstPageNotice([this] {
            if (m_packWindow)
                m_runner->display().decodeFirstPageAhead(m_packWindow->archiveLines(),
                                                         m_packWindow->extractionFolder());
        });
}

void TForm1::startShow() {
    // The start screen's place and state, to come back to after the show.
    m_startScreenGeometry = saveGeometry();
    Memo1->hide();
    m_state.run.startedFromPack = true;
    QString resourceFile = showToStart(m_openedShow, m_state.run.startFolder);
    while (m_packWindow) {
        m_packWindow->setResourceFile(resourceFile);
        m_packWindow->extractShow();
        if (!m_packWindow->extractFailed()) break;
        // Without show.dav in the start folder the user may pick another show.
        const auto other = chooseOtherShow(m_dialogs, resourceFile, m_state.run.startFolder);
        if (!other) break;
        resourceFile = *other;
    }

    if (!m_packWindow || m_packWindow->extractFailed()) {
        m_state.run.startedFromPack = false;
        m_state.run.showFolder = m_state.run.startFolder;
        // In the window's corner, not over the start button.
        m_dialogs.messageAt(QStringLiteral("SHOW wurde abgebrochen!"),
                            frameGeometry().topLeft() + QPoint(10, 10));
        return;
    }

    m_state.run.extractionFolder = m_packWindow->extractionFolder();
    m_state.run.showFolder =
        m_state.run.startedFromPack ? m_state.run.extractionFolder : m_state.run.startFolder;
    RichEdit1->setPlainText(m_packWindow->archiveLines().join(QLatin1Char('\n')));
    // The stage covers the start button; it must not take keys (Space,
    // Enter) that would start the show again.
    Button1->hide();
    setFocus();

    // Files still coming out of show.dav: a page that needs one waits for
    // it with the wait cursor; Esc stops the wait.
    ShowContent& content = m_runner->content();
    content.comingFiles = m_packWindow->comingFiles();
    content.waitForFile = [this](const QString& name) {
        if (!m_packWindow) return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool out = m_packWindow->waitForFile(
            name, [this] { return !m_keys.downOrPressed(platform::PolledKey::Esc); });
        QApplication::restoreOverrideCursor();
        return out;
    };
    content.fileIsOut = [this](const QString& name) { return m_packWindow && m_packWindow->fileIsOut(name); };

    // The show archive and the page display take over from here.
    loadShow();
    m_runner->startPages();
}

// Reads the archive lines of RichEdit1 and the special files of the show folder
// into the show (full-screen show mode).
void TForm1::loadShow() {
    const QString text = RichEdit1->toPlainText();
    m_runner->load(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

// Builds the page pageIndex on the stage.
void TForm1::showPage() {
    m_runner->showPage();
}

void TForm1::resetToStartScreen() {
    // However the show ends, its extraction writes no more into its folder.
    if (m_packWindow) m_packWindow->stopExtraction();
    RichEdit7->lower();
    RichEdit7->hide();
    Timer1->stop();
    Timer2->stop();

    setFullScreen(true);

    m_state.backToStartScreen();

    ScrollBox1->hide();
    clearPagePicture();

    setWindowColour(kAfterShowColour);
    for (QWidget* panel : {Panel1, Panel2, Panel3, Panel4, Panel5, Panel6})
        panel->hide();
    // Back where the start screen was. Placing the window by its client area
    // at 0,0 would push a window manager's frame off the screen.
    if (m_startScreenGeometry.isEmpty() || !restoreGeometry(m_startScreenGeometry)) {
        setWindowState(Qt::WindowNoState);
        resize(m_screen.width, m_screen.height);
        move(0, 0); // the frame's corner
    }
    RichEdit2->clear();
    RichEdit2->hide();
    RichEdit1->hide();
    Button1->show();
    Button1->setFocus();
}

void TForm1::endShow() {
    const bool fromPack = m_state.run.startedFromPack;
    resetToStartScreen();
    if (!fromPack) return;
    m_state.run.showFolder = m_state.run.startFolder;
    QDir::setCurrent(m_state.run.startFolder);
    RichEdit1->clear();
    // No file may still be written into the folder that is emptied now.
    if (m_packWindow) m_packWindow->finishExtraction();
    m_runner->content().comingFiles.clear();
    // Only ever the extraction folder: never the start folder with the user's files.
    const QString folder = m_state.run.extractionFolder;
    if (!folder.isEmpty() &&
        QFileInfo(folder).canonicalFilePath() != QFileInfo(m_state.run.startFolder).canonicalFilePath()) {
        platform::emptyFolder(folder);
        QDir().rmdir(folder);
    }
    emit programEndRequested();
}

void TForm1::FormClose() {
    // Ends the player this program started for the last page, if any.
    if (externalPageFile.isEmpty()) return;
    const QString program = platform::findAssociatedProgram(externalPageFile);
    if (!program.isEmpty()) platform::terminateByExeName(QFileInfo(program).fileName());
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    emit programEndRequested();
}

} // namespace runner
