#pragma once
// Dialogs as real Qt message boxes, input boxes, file dialogs and printing.

#include "system/dialogs.h"

class QWidget;
class QPagedPaintDevice;

namespace platform {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    void messageAt(const QString& text, QPoint topLeft) override;
    void message(const QString& text, const QString& caption = {},
                 MessageIcon icon = MessageIcon::None) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText = {}) override;
    bool question(const QString& text, const QString& caption = {}) override;
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    PrintResult print(const PrintJob& job) override;

private:
    QWidget* m_owner;
};

// Renders a print job onto any paged device (a printer or a PDF writer).
void renderPrintJob(const PrintJob& job, QPagedPaintDevice& device);

// Qt's own dialogs (the file and print dialogs, standard buttons) speak
// German like the rest of the program: Qt's German texts are installed into
// the running application. False when they are not there (the dialogs then
// stay English).
bool useGermanQtTexts();

} // namespace platform
