#pragma once
// Unpacking a .dav into a folder and rebuilding its archiv.txt: the work of
// the pack window, without widgets, so the show start, the command-line tool
// and the tests run the same code. Every .dav is treated as untrusted: entries
// with unsafe names or with sizes and offsets outside the file are skipped,
// and nothing is ever written outside the extraction folder.

#include "system/dialogs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace pack {

// One page of the rebuilt archiv.txt.
struct PageEntry {
    QString name;
    QString parameters;
};

// The lines of archiv.txt for the page list: the name alone without
// parameters, name + "; " + parameters, and no line for "#" entries.
QStringList archiveLinesOf(const std::vector<PageEntry>& pages);

// Writes "archiv.txt" (1252, CR LF) into `folder`; false when it cannot be written.
bool writeArchiveList(const QString& folder, const std::vector<PageEntry>& pages);

// The names of the directory before the first record whose trimmed name is
// empty or begins with "0", as they are written into the list file.
QStringList listResourceFile(const QString& resourceFile);

// Writes "averz.stm" into `folder`: a 32-bit little-endian length, then the
// start folder's path in 1252. Nothing is written into a folder that is a
// symlink or not ours.
bool writeStartFolderFile(const QString& folder, const QString& startFolder);

// Whether `folder` may receive an extraction: it is made when missing, and an
// existing one must be a real folder of this user (never a symlink).
// `makePrivate` also makes it mode 0700, as the show's extraction folder is.
bool prepareExtractionFolder(const QString& folder, bool makePrivate);

// What the window shows while extracting; all optional.
struct ExtractionView {
    std::function<void()> showStatus;                            // Edit1 with its status text
    std::function<void()> clearList;                             // clear and hide ListBox1
    std::function<void(const QString& name, int index)> addName; // add, select, let events run
    std::function<void(bool busy)> setBusy;                      // hourglass cursor on or off
};

class Extraction {
public:
    explicit Extraction(platform::Dialogs& dialogs) : m_dialogs(dialogs) {}

    void setView(ExtractionView view) { m_view = std::move(view); }
    // The show's extraction folder is private (mode 0700); a folder the user
    // names for the command-line tool keeps its mode.
    void setPrivateFolder(bool makePrivate) { m_privateFolder = makePrivate; }

    // Extracts `resourceFile` into `extractionFolder` and writes its archiv.txt
    // there. Returns !extractFailed().
    bool extractResourceFile(const QString& resourceFile, const QString& extractionFolder);

    bool extractFailed() const { return m_extractFailed; }
    void clearExtractFailed() { m_extractFailed = false; }
    // Lines of the archiv.txt written by the last extraction; empty when none was.
    QStringList archiveLines() const { return m_archiveLines; }
    // The names added to the progress list by the last extraction.
    QStringList listedNames() const { return m_listedNames; }

private:
    // Copies the entries; false when the resource file could not be read at all.
    bool extractEntries(int davFd, qint64 fileSize, int folderFd, std::vector<PageEntry>& pages,
                        QStringList& extractedNames);
    void addToList(const QString& name);

    platform::Dialogs& m_dialogs;
    ExtractionView m_view;
    bool m_privateFolder = true;
    bool m_extractFailed = false;
    QStringList m_archiveLines;
    QStringList m_listedNames;
};

} // namespace pack
