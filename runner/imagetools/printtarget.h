#pragma once
// Where [D] prints: a printer after its setup dialog, or, on a machine
// without a printer, a PDF file the user picks. One [D] may print several
// jobs (picture, screen copy, text pages); a PDF holds them all, each job
// starting on a new page.

#include "system/dialogs.h"

#include <QPageLayout>
#include <QRect>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace runner::imagetools {

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The printer setup dialog (or the PDF file); false when cancelled.
    virtual bool setup() = 0;
    // Starts a job; nullptr when it cannot be started.
    virtual QPainter* beginJob(const QString& title, QPageLayout::Orientation orientation) = 0;
    // The printable area of the current job in device pixels, at (0, 0).
    virtual QRect pageRect() const = 0;
    // A further page inside the current job.
    virtual void newPage() = 0;
    virtual QPagedPaintDevice* device() = 0;
    virtual void endJob() = 0;
    // After the last job.
    virtual void finish() = 0;
};

// Prints into one PDF file asked for through the Dialogs port.
class PdfPrintTarget : public PrintTarget {
public:
    explicit PdfPrintTarget(platform::Dialogs& dialogs, QString folder = {});
    ~PdfPrintTarget() override;

    bool setup() override;
    QPainter* beginJob(const QString& title, QPageLayout::Orientation orientation) override;
    QRect pageRect() const override;
    void newPage() override;
    QPagedPaintDevice* device() override;
    void endJob() override {}
    void finish() override;

    QString fileName() const { return m_fileName; }
    static constexpr int kResolution = 300;

private:
    platform::Dialogs& m_dialogs;
    QString m_folder;
    QString m_fileName;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace runner::imagetools
