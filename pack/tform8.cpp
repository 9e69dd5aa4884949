#include "pack/tform8.h"

#include "system/folders.h"
#include "system/showfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace pack {
namespace {

const QString statusText = QStringLiteral(" Die archivierten Dateien werden extrahiert . . .");
const QString archiveName = QStringLiteral("archiv.txt");

// Design geometry on the 1024 x 768 layout, before scaling.
constexpr QRect edit1Design(24, 24, 560, 28);
constexpr QRect listBox1Design(24, 64, 560, 500);
constexpr QRect button2Design(600, 24, 180, 32);
constexpr int designPointSize = 10;

QRect scaled(const QRect& r, double s) {
    return QRect(qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s), qRound(r.height() * s));
}

} // namespace

TForm8::TForm8(platform::Dialogs& dialogs, const platform::ScreenInfo& screen, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
    setWindowTitle(QStringLiteral("PACK und UNPACK von DAV-Dateien"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Button2 = new QPushButton(QStringLiteral("Weiter zur SHOW"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    for (QObject* o : {static_cast<QObject*>(this), static_cast<QObject*>(Edit1),
                       static_cast<QObject*>(ListBox1), static_cast<QObject*>(Button2)})
        o->installEventFilter(this);

    applyColour();
    fitFormToScreen(screen);

    m_startFolder = QDir::currentPath();
    const QString temp = platform::getTempFolder();
    // Without a private temporary folder the main window keeps the show below
    // the current folder; this window follows it there.
    m_extractionFolder = platform::extractionFolderPath(temp, m_startFolder);
    writeStartFolderFile(m_extractionFolder, m_startFolder);
}

void TForm8::applyColour() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(100, 120, 140));
    setPalette(p);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(designPointSize);
    setFont(f);
    QPalette editPalette = Edit1->palette();
    editPalette.setColor(QPalette::Base, QColor(166, 202, 240)); // sky blue
    Edit1->setPalette(editPalette);
    QFont editFont = f;
    editFont.setItalic(true);
    Edit1->setFont(editFont);
}

double TForm8::formScale(const platform::ScreenInfo& screen) {
    const double w = screen.width, h = screen.height;
    double s = h / w >= 768.0 / 1024.0 ? w / 1024.0 : h / 768.0;
    if (screen.dotsPerInch > 0 && screen.dotsPerInch != 120) s *= 120.0 / screen.dotsPerInch;
    return s;
}

void TForm8::fitFormToScreen(const platform::ScreenInfo& screen) {
    const double s = formScale(screen);
    Edit1->setGeometry(scaled(edit1Design, s));
    ListBox1->setGeometry(scaled(listBox1Design, s));
    Button2->setGeometry(scaled(button2Design, s));
    QFont f = font();
    f.setPointSizeF(designPointSize * s);
    setFont(f);
    QFont editFont = Edit1->font();
    editFont.setPointSizeF(designPointSize * s);
    Edit1->setFont(editFont);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm8::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_activatedThisOpening) return;
    m_activatedThisOpening = true;
    // After the window is on screen, as an activation would come.
    const int opening = ++m_opening;
    QTimer::singleShot(0, this, [this, opening] {
        if (opening == m_opening) FormActivate();
    });
}

void TForm8::FormActivate() {
    if (!isVisible() || m_extracting) return;
    applyColour();
    setWindowState(windowState() | Qt::WindowMaximized);
    Edit1->hide();
    ListBox1->hide();
    Button2->show();
    Button2->setFocus();
    raise();
    activateWindow();
    if (m_startedFromPack) extractResourceFile();
}

void TForm8::extractResourceFile() {
    if (m_extracting) return; // the progress list lets events run; never extract inside an extraction
    m_extracting = true;
    const QString resourceFile = m_resourceFile.isEmpty()
                                     ? QDir::current().absoluteFilePath(QStringLiteral("show.dav"))
                                     : m_resourceFile;
    // An earlier show's extraction ends before this one writes into the folder.
    finishExtraction();
    m_streaming = std::make_unique<StreamingExtraction>();
    // A message of the worker (a full disk while the show runs) is shown when
    // it comes; those of this window's own wait follow it in their order.
    m_streaming->setMessageNotice([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_extracting) showMessagesOfExtraction();
            },
            Qt::QueuedConnection);
    });
    if (!m_holdBefore.isEmpty()) m_streaming->holdBefore(m_holdBefore);
    Edit1->setText(statusText);
    Edit1->show();
    ListBox1->clear();
    ListBox1->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_streaming->start(resourceFile, m_extractionFolder);
    // The window stays alive while the first page comes; the rest follows
    // on the worker while the show runs.
    const auto letEventsRun = [] {
        QCoreApplication::processEvents();
        return true;
    };
    const bool planned = m_streaming->waitForPlan(letEventsRun);
    if (planned) {
        const QStringList names = m_streaming->files().listed();
        ListBox1->show();
        ListBox1->addItems(names);
        ListBox1->setCurrentRow(static_cast<int>(names.size()) - 1);
    }
    m_archiveLines = planned ? m_streaming->waitForFirstPage(letEventsRun) : QStringList();
    if (m_archiveLines.isEmpty()) {
        // No page to start with: the extraction's own end says what came of it.
        m_streaming->finish();
        m_failed = m_streaming->extraction().extractFailed();
        m_archiveLines = m_streaming->extraction().archiveLines();
        if (m_failed) {
            ListBox1->clear();
            ListBox1->hide();
        }
    } else {
        m_failed = false;
        if (m_firstPageNotice) m_firstPageNotice();
    }
    QApplication::restoreOverrideCursor();
    showMessagesOfExtraction();
    // The check is done before the plan is made and never changes after it.
    const ResourceFileCheck damage = m_streaming->extraction().damage();
    // Say once what is wrong with a damaged show: before "SHOW wurde abgebrochen!"
    // when nothing could be taken from it, before its intact pages otherwise.
    if (!damage.sound()) m_dialogs.message(pack::damagedFileMessage(resourceFile, damage));
    QDir::setCurrent(m_startFolder);
    Button2->show();
    m_extracting = false;
    if (m_closeRequested) {
        m_closeRequested = false;
        done(m_closeResult);
    }
}

void TForm8::showMessagesOfExtraction() {
    if (!m_streaming) return;
    for (const QString& text : m_streaming->takeMessages())
        m_dialogs.message(text);
}

QStringList TForm8::comingFiles() const {
    if (!m_streaming) return {};
    QStringList coming;
    for (const QString& name : m_streaming->files().planned())
        if (!m_streaming->files().isOut(name)) coming << name;
    return coming;
}

bool TForm8::waitForFile(const QString& name, const std::function<bool()>& keepWaiting) {
    return m_streaming && m_streaming->waitFor(name, keepWaiting);
}

void TForm8::finishExtraction() {
    if (!m_streaming) return;
    m_streaming->finish();
    showMessagesOfExtraction();
    m_streaming.reset();
}

void TForm8::stopExtraction() {
    if (!m_streaming) return;
    m_streaming->stop();
    showMessagesOfExtraction();
}

void TForm8::releaseExtraction() {
    m_holdBefore.clear();
    if (m_streaming) m_streaming->release();
}

void TForm8::printFileList() {
    // archiv.txt is written once the last file is out.
    if (m_streaming && !m_streaming->files().finished()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_streaming->finish();
        QApplication::restoreOverrideCursor();
    }
    // The list belongs to the archiv.txt this window has just written.
    if (!QFileInfo::exists(QDir(m_extractionFolder).filePath(archiveName))) {
        m_dialogs.message(QStringLiteral("Keine Archiv-Datei \"") + archiveName +
                          QStringLiteral("\" vorhanden !"));
        return;
    }
    platform::PrintJob job;
    job.title = archiveName;
    job.fontPointSize = 12;
    const QString eight(8, QLatin1Char(' '));
    job.lines << eight << QString(4, QLatin1Char(' ')) + archiveName << eight;
    for (int i = 0; i < ListBox1->count(); ++i)
        job.lines << eight + ListBox1->item(i)->text();
    if (m_dialogs.print(job) == platform::PrintResult::NoPrinter)
        m_dialogs.message(QStringLiteral("Drucker nicht gefunden"), QStringLiteral("Problem"),
                          platform::MessageIcon::Error);
}

bool TForm8::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        printFileList();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm8::done(int result) {
    if (m_extracting) {
        // Closing waits until the extraction has finished its entry list.
        m_closeRequested = true;
        m_closeResult = result;
        return;
    }
    FormClose();
    m_activatedThisOpening = false;
    ++m_opening;
    QDialog::done(result);
}

void TForm8::FormClose() {
    Edit1->clear();
    ListBox1->clear();
    QDir::setCurrent(m_startFolder);
}

} // namespace pack
