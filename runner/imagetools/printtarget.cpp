/*
 * Keeps one QPdfWriter and one QPainter alive from the first job until finish(), so all jobs land
 * in the same PDF. setup() has to succeed first: without a writer, beginJob() returns nullptr,
 * pageRect() is empty and newPage() does nothing.
 */
#include "runner/imagetools/printtarget.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace runner::imagetools {

PdfPrintTarget::PdfPrintTarget(platform::Dialogs& dialogs, QString folder)
    : m_dialogs(dialogs), m_folder(std::move(folder)) {
}

PdfPrintTarget::~PdfPrintTarget() {
    finish();
}

bool PdfPrintTarget::setup() {
    finish();
    const auto file =
        m_dialogs.saveFileName(QStringLiteral("Als PDF drucken"), m_folder, QStringLiteral("PDF (*.pdf)"));
    if (!file || file->isEmpty()) return false;
    m_fileName = *file;
    if (!m_fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        m_fileName += QStringLiteral(".pdf");
    m_writer = std::make_unique<QPdfWriter>(m_fileName);
    m_writer->setResolution(kResolution);
    // Zero margins make the whole page printable, so pageRect() starts at (0, 0); portrait A4 at
    // 300 dpi is about 2480 x 3508 pixels.
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    return true;
}

QPainter* PdfPrintTarget::beginJob(const QString& title, QPageLayout::Orientation orientation) {
    if (!m_writer) return nullptr;
    // The orientation has to be set before begin() or newPage(), because it applies to the page
    // that starts next.
    m_writer->setPageOrientation(orientation);
    if (!m_painter) {
        m_writer->setTitle(title);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get())) {
            m_painter.reset();
            return nullptr;
        }
    } else {
        m_writer->newPage();
    }
    return m_painter.get();
}

QRect PdfPrintTarget::pageRect() const {
    if (!m_writer) return {};
    return m_writer->pageLayout().paintRectPixels(kResolution);
}

void PdfPrintTarget::newPage() {
    if (m_writer) m_writer->newPage();
}

QPagedPaintDevice* PdfPrintTarget::device() {
    return m_writer.get();
}

void PdfPrintTarget::finish() {
    // The painter has to end before the writer it paints on is destroyed.
    if (m_painter) m_painter->end();
    m_painter.reset();
    m_writer.reset();
}

} // namespace runner::imagetools
