#pragma once
// Exports a packed show page by page: each page built by the show logic as
// "Start SHOW" builds it (extraction, loadShow, the page steps), then composed
// as a viewer sees it after the page is built, without waits or navigator.
// The pages go to a PageSink: a folder of PNG files or one PDF.

#include "export/exportparts.h"
#include "system/screeninfo.h"
#include "system/scripteddialogs.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace showexport {

class PageSink {
public:
    virtual ~PageSink() = default;
    // False (with the reason in `error`) when the page cannot be written.
    virtual bool addPage(const QImage& page, int pageNumber, QString& error) = 0;
    // After the last page; false when the file cannot be finished.
    virtual bool finish(QString& error) = 0;
};

// OUT a folder: seite-001.png, seite-002.png …
std::unique_ptr<PageSink> pngFolderSink(const QString& folder);
// OUT a PDF: one page per show page, in the screen's proportions.
std::unique_ptr<PageSink> pdfSink(const QString& file, const platform::ScreenInfo& screen);
// A folder, or a PDF when `out` ends in ".pdf".
std::unique_ptr<PageSink> sinkFor(const QString& out, const platform::ScreenInfo& screen);

struct ExportResult {
    bool played = false;   // false: the show could not be played (its message was said)
    int pages = 0;         // pages written
    bool complete = false; // every page written and the output finished
};

// Extracts `showFile` into a private passing folder, loads it and hands every
// page to `sink`. Messages go through `dialogs`.
ExportResult exportShow(const QString& showFile, const platform::ScreenInfo& screen, PageSink& sink,
                        platform::ScriptedDialogs& dialogs,
                        std::vector<std::unique_ptr<ExportPart>> parts = exportParts());

// `lumashow --export OUT [--screen WxH] SHOW.dav` with its arguments after
// "--export"; messages as "message: TEXT" on stderr. Returns the exit code.
int runExportCommand(const QStringList& arguments);

} // namespace showexport
