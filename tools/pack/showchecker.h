#pragma once
// The show checker of lumashow-pack: what would go wrong when a show folder
// (or a packed show) is played, found before the lesson. Every rule is one
// entry of a rule table; a page rule looks at one page of archiv.txt, a show
// rule at the whole folder. Findings come out in page order, the whole show's
// first.

#include <QString>
#include <QStringList>

#include <vector>

namespace checker {

enum class Severity { Error, Warning };

struct Finding {
    Severity severity = Severity::Error;
    QString page; // the page's name as archiv.txt writes it; "-" for the whole show
    QString text; // German, one line
};

struct CheckResult {
    // False when the path is no show at all (no folder with archiv.txt, no
    // readable .dav); `notAShow` then says why and there are no findings.
    bool isShow = false;
    QString notAShow;
    std::vector<Finding> findings;

    bool hasErrors() const;
};

// The line of a finding: "error|warning<TAB>PAGE<TAB>TEXT".
QString findingLine(const Finding& finding);

// Checks a show folder as it would be packed and played.
CheckResult checkShowFolder(const QString& folder);

// A folder, or a .dav that is extracted into a private temporary folder
// (removed afterwards) and checked there.
CheckResult checkShow(const QString& folderOrDav);

// What `create` prints after writing: "show.dav: 8 Dateien, 4 Seiten, 12,3 MB"
// (entries, pages, the file's size in millions of bytes with one decimal).
// Empty when the file cannot be read as a .dav.
QString packSummary(const QString& davPath);

} // namespace checker
