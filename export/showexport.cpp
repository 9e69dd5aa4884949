/*
 * Turns a packed show into page images without opening a window. exportShow unpacks the file into
 * a temporary folder, loads it into a Session and steps through the pages, and each composed image
 * goes to a PageSink that writes PNG files or one PDF. Session owns the state, content, display
 * and navigator of this one run and lets the export parts supply ports, take over page steps and
 * paint over the finished image. For each page the order is fixed: step, pageBuilt, composePage,
 * addPage; finish follows only after the last page. A failure ends the run early, and ExportResult
 * tells how far it got.
 */
#include "export/showexport.h"

#include "export/viewerpage.h"
#include "pack/extraction.h"
#include "runner/loadshow.h"
#include "runner/navigation.h"
#include "runner/pagedisplay.h"
#include "runner/showcontent.h"
#include "runner/showstate.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace showexport {
namespace {

// Each page is a file of its own and nothing is held between calls, so pages already written stay
// when a later one fails.
class PngFolderSink : public PageSink {
public:
    explicit PngFolderSink(QString folder) : m_folder(std::move(folder)) {}
    bool addPage(const QImage& page, int pageNumber, QString& error) override {
        // mkpath also succeeds when the folder exists, so it can run for every page. A show that
        // never starts leaves no folder behind.
        if (!QDir().mkpath(m_folder)) {
            error = QStringLiteral("Ordner \"%1\" kann nicht angelegt werden !").arg(m_folder);
            return false;
        }
        // Three digits are a minimum width: page 7 gives seite-007.png, page 1000 gives
        // seite-1000.png.
        const QString name = QStringLiteral("seite-%1.png").arg(pageNumber, 3, 10, QLatin1Char('0'));
        const QString path = QDir(m_folder).filePath(name);
        if (!page.save(path, "PNG")) {
            error = QStringLiteral("Datei \"%1\" kann nicht geschrieben werden !").arg(path);
            return false;
        }
        return true;
    }
    bool finish(QString&) override { return true; }

private:
    QString m_folder;
};

// The writer is made with the first page and one painter stays active over all pages until finish.
// m_painter is declared after m_writer and so destroyed first; after a failed page it still ends
// before its device goes.
class PdfSink : public PageSink {
public:
    PdfSink(QString file, const platform::ScreenInfo& screen) : m_file(std::move(file)), m_screen(screen) {}
    bool addPage(const QImage& page, int, QString& error) override {
        if (!m_writer) {
            m_writer = std::make_unique<QPdfWriter>(m_file);
            // One screen pixel is one PDF pixel at 96 dpi: the page has the screen's proportions.
            m_writer->setResolution(96);
            // Points are 1/72 inch: 1280 x 1024 pixels become 960 x 768 points, which at 96 dpi is
            // 1280 x 1024 device pixels again. ExactMatch keeps Qt from taking a standard paper
            // size close to it.
            m_writer->setPageSize(QPageSize(QSizeF(m_screen.width * 72.0 / 96, m_screen.height * 72.0 / 96),
                                            QPageSize::Point, QString(), QPageSize::ExactMatch));
            m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
            m_writer->setCreator(QStringLiteral("lumashow"));
            m_writer->setTitle(QFileInfo(m_file).completeBaseName());
            // begin opens the first PDF page itself, so newPage is called only from the second
            // page on. Size, resolution and margins have to be set before this.
            if (!m_painter.begin(m_writer.get())) {
                error = QStringLiteral("Datei \"%1\" kann nicht geschrieben werden !").arg(m_file);
                return false;
            }
        } else if (!m_writer->newPage()) {
            error = QStringLiteral("Datei \"%1\" kann nicht geschrieben werden !").arg(m_file);
            return false;
        }
        const QRect target(0, 0, m_painter.device()->width(), m_painter.device()->height());
        m_painter.drawImage(target, page);
        return true;
    }
    bool finish(QString& error) override {
        // Without a page there is no writer and no file, which counts as finished.
        if (!m_writer) return true;
        if (!m_painter.end()) {
            error = QStringLiteral("Datei \"%1\" kann nicht geschrieben werden !").arg(m_file);
            return false;
        }
        return true;
    }

private:
    QString m_file;
    platform::ScreenInfo m_screen;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};

// The export's own media port: nothing plays; a document page counts as handed on.
class SilentMedia : public runner::MediaPort {
public:
    bool openWithAssociatedProgram(const QString&) override { return true; }
};

// Members are destroyed from the bottom up: the navigator and the display go before the parts and
// m_media, whose ports they were given.
class Session : public ExportSession {
public:
    Session(const platform::ScreenInfo& screen, platform::ScriptedDialogs& dialogs,
            std::vector<std::unique_ptr<ExportPart>> parts)
        : m_dialogs(dialogs), m_parts(std::move(parts)) {
        // The display needs the ports, the parts' ports may need the display:
        // they reach it through this session only when a page is built.
        for (auto& part : m_parts)
            part->providePorts(m_partPorts, *this);
        // The ports are gathered only after every part has had its turn; a pointer a part set
        // later would not reach the display or the navigator.
        const runner::ShowPorts ports = showPorts();
        m_display = std::make_unique<runner::PageDisplay>(m_state, m_content, ports, dialogs, screen);
        m_navigator = std::make_unique<runner::Navigator>(m_state, m_content, *m_display, ports, dialogs);
    }

    runner::ShowState& state() override { return m_state; }
    runner::ShowContent& content() override { return m_content; }
    runner::PageDisplay& display() override { return *m_display; }
    platform::ScriptedDialogs& dialogs() override { return m_dialogs; }
    platform::KeyState& keys() override { return m_keys; }
    runner::PageSteps& steps() override { return m_navigator->steps(); }
    runner::Navigator& navigator() { return *m_navigator; }
    // A port that no part has set falls back to one that does nothing, so the show logic can call
    // every port without asking. The media port is always the session's own.
    runner::ShowPorts showPorts() {
        using namespace runner;
        const ExportPorts& p = m_partPorts;
        return ShowPorts{
            .media = m_media,
            .pageScript = p.pageScript ? *p.pageScript : doNothingPort<PageScriptPort>(),
            .testMode = p.testMode ? *p.testMode : doNothingPort<TestModePort>(),
            .quadrixPanel = p.quadrixPanel ? *p.quadrixPanel : doNothingPort<QuadrixPanelPort>(),
            .chess = p.chess ? *p.chess : doNothingPort<ChessPort>(),
        };
    }

    void pageBuilt() {
        for (auto& part : m_parts)
            part->pageBuilt(*this);
    }
    // The first part that returns true has made the step itself and the parts after it are not
    // asked. Only when none does is the ordinary next page built.
    void stepPage() {
        for (auto& part : m_parts)
            if (part->stepPage(*this)) return;
        m_navigator->steps().nextPage();
    }

    // Layers go from bottom to top: stage, document text, then the parts in their order, so a
    // later part covers an earlier one.
    QImage composePage() {
        const platform::ScreenInfo screen = m_display->screen();
        QImage page = viewerPage(m_display->stage(), m_display->overlayDocument(), screen);
        // The result is not needed: for a document that is neither .txt nor .rtf the page stays as
        // viewerPage drew it.
        if (m_display->currentKind() == runner::PageKind::External)
            paintDocumentPage(page, m_display->stage(), m_content.files.path(m_display->currentName()));
        QPainter p(&page);
        for (auto& part : m_parts)
            part->paintOver(p, *this);
        return page;
    }

private:
    runner::ShowState m_state;
    runner::ShowContent m_content;
    platform::ScriptedDialogs& m_dialogs;
    platform::ScriptedKeyState m_keys;
    SilentMedia m_media;
    std::vector<std::unique_ptr<ExportPart>> m_parts;
    ExportPorts m_partPorts;
    std::unique_ptr<runner::PageDisplay> m_display;
    std::unique_ptr<runner::Navigator> m_navigator;
};

void usage() {
    std::fprintf(stderr, "Aufruf: lumashow --export AUSGABE [--screen BxH] SHOW.dav\n"
                         "  AUSGABE: ein Ordner (seite-001.png ...) oder eine Datei *.pdf\n");
}

} // namespace

std::unique_ptr<PageSink> pngFolderSink(const QString& folder) {
    return std::make_unique<PngFolderSink>(folder);
}

std::unique_ptr<PageSink> pdfSink(const QString& file, const platform::ScreenInfo& screen) {
    return std::make_unique<PdfSink>(file, screen);
}

// The ending alone decides, in upper or lower case; whether a folder of that name exists is not
// looked at.
std::unique_ptr<PageSink> sinkFor(const QString& out, const platform::ScreenInfo& screen) {
    if (out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return pdfSink(out, screen);
    return pngFolderSink(out);
}

ExportResult exportShow(const QString& showFile, const platform::ScreenInfo& screen, PageSink& sink,
                        platform::ScriptedDialogs& dialogs, std::vector<std::unique_ptr<ExportPart>> parts) {
    ExportResult result;
    // A passing folder of our own: the export never touches the program's SHOW folder.
    QTemporaryDir work;
    if (!work.isValid()) {
        dialogs.message(QStringLiteral("Kein temporärer Ordner für die Show !"));
        return result;
    }
    const QString folder = work.filePath(QStringLiteral("SHOW"));
    pack::Extraction extraction(dialogs);
    const QString file = QFileInfo(showFile).absoluteFilePath();
    extraction.extractResourceFile(file, folder);
    // Damage is only reported. The export goes on with what could be unpacked and stops only when
    // the extraction as a whole failed.
    if (!extraction.damage().sound()) dialogs.message(pack::damagedFileMessage(file, extraction.damage()));
    if (extraction.extractFailed()) return result;

    // Declared after `work`, so the session is gone before the temporary folder is deleted.
    Session session(screen, dialogs, std::move(parts));
    runner::ShowState& state = session.state();
    // Folders and screen size are filled in before loadShow, which works on this state.
    state.run.startFolder = QDir::currentPath();
    state.run.extractionFolder = folder;
    state.run.showFolder = folder;
    state.run.startedFromPack = true;
    state.run.screenWidth = screen.width;
    state.run.screenHeight = screen.height;
    runner::loadShow(state, session.content(), extraction.archiveLines(), session.showPorts(), dialogs);
    runner::PageSteps& steps = session.navigator().steps();
    // This already builds the first page, which is why the loop below does not step at index 0.
    if (!steps.startShowPages()) return result;
    result.played = true;

    const int pageCount = state.show.pageCount;
    // A show of three pages takes two steps but three calls of pageBuilt and addPage. When a page
    // fails, result.pages holds the number written before it and finish is not called.
    for (int index = 0; index < pageCount; ++index) {
        if (index > 0) session.stepPage();
        session.pageBuilt();
        QString error;
        if (!sink.addPage(session.composePage(), index + 1, error)) {
            dialogs.message(error);
            return result;
        }
        ++result.pages;
    }
    QString error;
    if (!sink.finish(error)) {
        dialogs.message(error);
        return result;
    }
    result.complete = true;
    return result;
}

// Exit codes: 0 for a complete export, 1 when the show did not play or a page or the output
// failed, 2 for wrong arguments.
int runExportCommand(const QStringList& arguments) {
    QString out, show;
    platform::ScreenInfo screen = platform::ScreenInfo::of(1280, 1024);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--screen") && i + 1 < arguments.size()) {
            // Three to five digits keep toInt far from overflow: "800x600" is taken, "80x600" is
            // refused. The ++i also moves on to the value, so the message below names it and the
            // loop does not read it as a file.
            const auto m =
                QRegularExpression(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$")).match(arguments[++i]);
            if (!m.hasMatch()) {
                std::fprintf(stderr, "Ungültige Bildschirmgröße \"%s\": Breite und Höhe von 100 bis 99999.\n",
                             arguments[i].toLocal8Bit().constData());
                return usage(), 2;
            }
            screen = platform::ScreenInfo::of(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (out.isEmpty()) {
            out = a;
        } else if (show.isEmpty()) {
            show = a;
        } else {
            return usage(), 2;
        }
    }
    if (out.isEmpty() || show.isEmpty()) return usage(), 2;

    // Declared before `dialogs`, which is given its address, so the stream outlives it.
    QTextStream err(stderr);
    platform::ScriptedDialogs dialogs;
    dialogs.echoTo(&err);
    const std::unique_ptr<PageSink> sink = sinkFor(out, screen);
    const ExportResult result = exportShow(show, screen, *sink, dialogs);
    err.flush();
    return result.complete ? 0 : 1;
}

} // namespace showexport
