#pragma once
// Loading and saving the panel's text (F7, F8) in the panel folder: ".rtf"
// as rich text through our RTF reader and writer, every other name (txt,
// html, css, js) as plain Windows-1252 text with CR LF.

#include "system/dialogs.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>

namespace runner::quadrixpanel {

// The lines of a document: one per paragraph, a soft line break starts another.
QStringList documentLines(const QTextDocument& document);

class PanelFiles {
public:
    enum class Result { Done, Cancelled, Failed };

    // The folder read from "averz.stm" at start; each dialog's folder replaces it.
    QString panelFolder;
    // The name last loaded or saved, proposed by the next save.
    QString lastFileName;

    // The open dialog (after a one-time hint) and the file into `document`.
    Result load(platform::Dialogs& dialogs, QTextDocument& document);
    // Nothing when the text is blank. Without a last name the name is asked
    // for first, proposing `defaultName`.
    Result save(platform::Dialogs& dialogs, const QTextDocument& document, const QString& defaultName);

    // The file itself, without dialogs.
    static bool readFile(const QString& path, QTextDocument& document);
    static bool writeFile(const QString& path, const QTextDocument& document);

private:
    void remember(const QString& path);
    bool m_hintShown = false;
};

} // namespace runner::quadrixpanel
