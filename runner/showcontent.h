#pragma once
// The texts and files of the running show besides its archive: the special
// files that loadShow keeps for the show's pages.

#include "runner/showarchive.h"
#include "runner/showfiles.h"

#include <QString>
#include <QTextDocument>

namespace runner {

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

    void clear();
};

} // namespace runner
