/*
 * Sends each call either to a QPrinter confirmed in the print dialog or, when the system lists no
 * printer, to the PDF target. setup() makes that choice and it holds until the next setup(). With
 * a printer, beginJob() and endJob() bracket a painter for one job, whereas the PDF target keeps
 * its painter across jobs.
 */
#include "runner/imagetools/qtprinttarget.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace runner::imagetools {

QtPrintTarget::QtPrintTarget(platform::Dialogs& dialogs, QWidget* owner) : m_pdf(dialogs), m_owner(owner) {
}

QtPrintTarget::~QtPrintTarget() {
    finish();
}

bool QtPrintTarget::setup() {
    // Runs before m_toPdf is chosen anew, because finish() needs the old value to close the target
    // that was in use.
    finish();
    m_toPdf = QPrinterInfo::availablePrinters().isEmpty();
    if (m_toPdf) return m_pdf.setup();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), m_owner);
    if (dialog.exec() != QDialog::Accepted) {
        m_printer.reset();
        return false;
    }
    return true;
}

QPainter* QtPrintTarget::beginJob(const QString& title, QPageLayout::Orientation orientation) {
    if (m_toPdf) return m_pdf.beginJob(title, orientation);
    if (!m_printer) return nullptr;
    // Every job is a print job of its own.
    m_printer->setDocName(title);
    m_printer->setPageOrientation(orientation);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        return nullptr;
    }
    return m_painter.get();
}

QRect QtPrintTarget::pageRect() const {
    if (m_toPdf) return m_pdf.pageRect();
    if (!m_printer) return {};
    const QRect r = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    // The painter's origin on the printer is the corner of the printable area, so the margin
    // offset is dropped: (100, 100, 2280, 3308) becomes (0, 0, 2280, 3308).
    return {0, 0, r.width(), r.height()};
}

void QtPrintTarget::newPage() {
    if (m_toPdf) return m_pdf.newPage();
    if (m_printer) m_printer->newPage();
}

QPagedPaintDevice* QtPrintTarget::device() {
    if (m_toPdf) return m_pdf.device();
    return m_printer.get();
}

void QtPrintTarget::endJob() {
    if (m_toPdf) return m_pdf.endJob();
    if (m_painter) m_painter->end();
    m_painter.reset();
    // The next job comes back in portrait.
    if (m_printer) m_printer->setPageOrientation(QPageLayout::Portrait);
}

void QtPrintTarget::finish() {
    if (m_toPdf) m_pdf.finish();
    // Ends a job that endJob() did not close, and does so before the printer under the painter is
    // destroyed.
    if (m_painter) m_painter->end();
    m_painter.reset();
    m_printer.reset();
}

} // namespace runner::imagetools
