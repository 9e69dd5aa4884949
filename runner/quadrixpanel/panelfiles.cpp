/*
 * Loads and saves the panel's document through file dialogs, as RTF or as plain text depending on
 * the file's suffix. load and save share panelFolder and lastFileName, which remember sets after
 * each choice, so the next dialog can start from the last one. A closed dialog gives Cancelled;
 * when readFile or writeFile returns false, an error message is shown and the result is Failed.
 */
#include "runner/quadrixpanel/panelfiles.h"

#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"
#include "runner/quadrixpanel/paneltexts.h"
#include "system/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QTextBlock>

namespace runner::quadrixpanel {
namespace {

bool isRtf(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

void reportDataError(platform::Dialogs& dialogs) {
    dialogs.message(dataErrorText(), problemCaption(), platform::MessageIcon::Error);
}

} // namespace

QStringList documentLines(const QTextDocument& document) {
    QStringList lines;
    // A soft line break inside a paragraph is a LineSeparator in the block's text and starts a
    // line of its own here; an empty document still has one block and gives one empty line.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(block.text().split(QChar::LineSeparator));
    return lines;
}

bool PanelFiles::readFile(const QString& path, QTextDocument& document) {
    bool ok = false;
    if (isRtf(path)) {
        const QFileInfo info(path);
        // Checked before the reader runs, so that a missing file returns false with document
        // untouched.
        if (!info.isFile() || !info.isReadable()) return false;
        richtext::readRtfFile(path, document);
        return true;
    }
    const QString text = platform::readTextFileAnyEncoding(path, &ok); // as the show's texts
    if (!ok) return false;
    QFont font(QStringLiteral("Courier New"), 10);
    font.setBold(true);
    document.setDefaultFont(font);
    document.setPlainText(platform::splitLines(text).join(QLatin1Char('\n')));
    return true;
}

bool PanelFiles::writeFile(const QString& path, const QTextDocument& document) {
    if (isRtf(path)) return richtext::writeRtfFile(path, document);
    return platform::writeCp1252Lines(path, documentLines(document));
}

void PanelFiles::remember(const QString& path) {
    const QFileInfo info(path);
    panelFolder = info.absolutePath();
    lastFileName = info.fileName();
}

PanelFiles::Result PanelFiles::load(platform::Dialogs& dialogs, QTextDocument& document) {
    // Shown once per object, even if the dialog after it is cancelled.
    if (!m_hintShown) {
        dialogs.message(firstLoadHintText());
        m_hintShown = true;
    }
    const auto chosen = dialogs.openFileName(QString(), panelFolder, fileFilter());
    if (!chosen || chosen->isEmpty()) return Result::Cancelled;
    remember(*chosen);
    if (!readFile(*chosen, document)) {
        reportDataError(dialogs);
        return Result::Failed;
    }
    return Result::Done;
}

PanelFiles::Result PanelFiles::save(platform::Dialogs& dialogs, const QTextDocument& document,
                                    const QString& defaultName) {
    // A document of nothing but white space ends here, before any dialog.
    if (document.toPlainText().trimmed().isEmpty()) return Result::Cancelled;
    QString name = lastFileName;
    if (name.isEmpty()) {
        const auto answer = dialogs.input(QString(), fileNameQuestionText(), defaultName);
        if (!answer || answer->trimmed().isEmpty()) return Result::Cancelled;
        name = answer->trimmed();
    }
    const QString proposed = panelFolder.isEmpty() ? name : QDir(panelFolder).filePath(name);
    const auto chosen = dialogs.saveFileName(QString(), proposed, fileFilter());
    if (!chosen || chosen->isEmpty()) return Result::Cancelled;
    QString path = *chosen;
    // Done before remember and writeFile, so that both see the final name: "notes" becomes
    // "notes.txt" and is written as plain text, while "notes.RTF" stays and goes to the RTF
    // writer.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt"); // the dialog's default extension
    remember(path);
    if (!writeFile(path, document)) {
        reportDataError(dialogs);
        return Result::Failed;
    }
    return Result::Done;
}

} // namespace runner::quadrixpanel
