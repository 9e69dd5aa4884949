#pragma once
// The printer of the machine through its setup dialog; without any printer
// a PDF file the user picks.

#include "runner/imagetools/printtarget.h"

#include <memory>

class QPrinter;
class QWidget;

namespace runner::imagetools {

class QtPrintTarget : public PrintTarget {
public:
    QtPrintTarget(platform::Dialogs& dialogs, QWidget* owner = nullptr);
    ~QtPrintTarget() override;

    bool setup() override;
    QPainter* beginJob(const QString& title, QPageLayout::Orientation orientation) override;
    QRect pageRect() const override;
    void newPage() override;
    QPagedPaintDevice* device() override;
    void endJob() override;
    void finish() override;

private:
    PdfPrintTarget m_pdf;
    QWidget* m_owner;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_toPdf = false;
};

} // namespace runner::imagetools
