#pragma once
// The one port through which the program asks or tells the user. The program
// uses QtDialogs; tests and the command-line tools use ScriptedDialogs, which
// records every text exactly and answers from a list.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class MessageIcon { None, Information, Warning, Error };

// The program's texts break lines with CR (Windows text); a Qt label breaks
// only at LF and shows a lone CR as a blank. CR LF and CR become LF.
inline QString withLineBreaks(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// What a print request carries: lines of text in one font size, or a picture
// stretched onto the page. Without a printer the Qt form prints to a PDF file
// the user picks; when the user picks none, print() answers NoPrinter.
struct PrintJob {
    QString title;     // document name (shown in the print queue, default PDF name)
    QStringList lines; // text printing, one entry per printed line; "\f" starts a new page
    int fontPointSize = 12;
    QString fontFamily = QStringLiteral("Courier New");
    QImage picture; // picture printing when not null
};

enum class PrintResult { Printed, Cancelled, NoPrinter };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal message box. An empty caption means the program's own title.
    virtual void message(const QString& text, const QString& caption = {},
                         MessageIcon icon = MessageIcon::None) = 0;
    // The same box with its top left corner at `topLeft` (screen pixels), so
    // that it leaves free what the user is watching.
    virtual void messageAt(const QString& text, QPoint /*topLeft*/) { message(text); }

    // An input box; nullopt when the user leaves it with Esc or "Abbrechen".
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& defaultText = {}) = 0;

    // A yes/no question; true for yes.
    virtual bool question(const QString& text, const QString& caption = {}) = 0;

    // File dialogs; nullopt when cancelled. `filter` is in Qt's "Name (*.ext)" form.
    virtual std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                                const QString& filter) = 0;

    virtual PrintResult print(const PrintJob& job) = 0;
};

} // namespace platform
