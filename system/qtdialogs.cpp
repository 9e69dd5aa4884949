/*
 * Shows messages, questions and file choices as modal Qt dialogs owned by m_owner, and prints
 * jobs. Each call blocks until the user answers; leaving an asking dialog gives nullopt, or false
 * for a question. print first settles the target, a PDF file or a printer, and then has
 * renderPrintJob draw on it, which takes any paged device and draws either the picture or the
 * lines.
 */
#include "system/qtdialogs.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {
namespace {
QString titleOr(const QString& caption) {
    return caption.isEmpty() ? QStringLiteral("lumashow") : caption;
}
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtDialogs::message(const QString& text, const QString& caption, MessageIcon icon) {
    QMessageBox box(qtIcon(icon), titleOr(caption), text, QMessageBox::Ok, m_owner);
    box.exec();
}

std::optional<QString> QtDialogs::input(const QString& caption, const QString& prompt,
                                        const QString& defaultText) {
    QInputDialog box(m_owner);
    box.setWindowTitle(titleOr(caption));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(withLineBreaks(prompt));
    box.setTextValue(defaultText);
    // nullopt is kept for a cancelled box; OK on an emptied field returns an empty string, so
    // callers can tell the two apart.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

bool QtDialogs::question(const QString& text, const QString& caption) {
    return QMessageBox::question(m_owner, titleOr(caption), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> QtDialogs::openFileName(const QString& caption, const QString& folder,
                                               const QString& filter) {
    const QString f = QFileDialog::getOpenFileName(m_owner, caption, folder, filter);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QString> QtDialogs::saveFileName(const QString& caption, const QString& folder,
                                               const QString& filter) {
    const QString f = QFileDialog::getSaveFileName(m_owner, caption, folder, filter);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

void renderPrintJob(const PrintJob& job, QPagedPaintDevice& device) {
    QPainter painter(&device);
    const QRect page = painter.viewport();
    if (!job.picture.isNull()) {
        // The picture grows or shrinks to the page with its proportions kept: 1000 by 500 on a
        // page of 2000 by 3000 becomes 2000 by 1000, at the top left.
        const QSize fitted = job.picture.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), fitted), job.picture);
        return;
    }
    QFont font(job.fontFamily);
    font.setPointSize(job.fontPointSize);
    painter.setFont(font);
    // Measured for the device, since its resolution can differ widely from the screen's.
    const QFontMetrics fm(font, &device);
    int y = fm.ascent();
    for (const QString& line : job.lines) {
        const bool pageBreak = line == QLatin1String("\f");
        // y is a baseline, so the descent must still fit below it. With ascent 80, descent 20,
        // spacing 100 and height 1000, the tenth line at 980 just fits; the eleventh, at 1080,
        // moves to a new page at 80.
        if (pageBreak || y + fm.descent() > page.height()) {
            device.newPage();
            y = fm.ascent();
            // The form feed itself is not drawn; a line that merely did not fit is, on the new
            // page.
            if (pageBreak) continue;
        }
        painter.drawText(0, y, line);
        y += fm.lineSpacing();
    }
}

PrintResult QtDialogs::print(const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer on this machine: print to a PDF file the user picks;
        // choosing none leaves the job without any printer.
        const std::optional<QString> file =
            saveFileName(QStringLiteral("Als PDF drucken"), QString(), QStringLiteral("PDF (*.pdf)"));
        if (!file) return PrintResult::NoPrinter;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*file);
    } else {
        // The dialog writes the user's choices into printer, so it must run before rendering.
        QPrintDialog dialog(&printer, m_owner);
        if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    }
    renderPrintJob(job, printer);
    return PrintResult::Printed;
}

} // namespace platform
