#pragma once
// The texts and files of the running show besides its archive: the special
// files that loadShow keeps for the show's pages.

#include "runner/showarchive.h"
#include "runner/showfiles.h"

#include <QString>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace runner {

// The section of page n (1-based) of script.txt or search.txt: the text from
// the marker "#n" (its line included) up to the next "#"; nullopt when the
// file has no such marker.
inline std::optional<QString> pageSection(const QString& text, int pageNumber) {
    const QString marker = pageMarker(pageNumber);
    return sectionText(text, marker, -int(marker.size()));
}

struct ShowContent {
    ShowArchive archive;
    ShowFiles files;
    QString scriptText;   // script.txt (Memo1)
    QString titleText;    // titel.txt (Memo2)
    QString searchText;   // search.txt (Memo4)
    QString chessFigures; // fschach.txt (RichEdit3, plain)
    QString chessFolder;
    QTextDocument infoText; // infotext.rtf (RichEdit6)
    QTextDocument askText;  // asktext.rtf (RichEdit4)

    // A show still being extracted while it runs (see ShowFiles::setComing);
    // set before each show, kept by clear().
    QStringList comingFiles;
    std::function<bool(const QString&)> waitForFile;
    std::function<bool(const QString&)> fileIsOut;

    void clear();

    // The sections of page n (see pageSection).
    std::optional<QString> scriptSection(int pageNumber) const { return pageSection(scriptText, pageNumber); }
    std::optional<QString> searchSection(int pageNumber) const { return pageSection(searchText, pageNumber); }
};

} // namespace runner
