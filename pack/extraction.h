#pragma once
// Unpacking a .dav into a folder and rebuilding its archiv.txt: the work of
// the pack window, without widgets, so the show start, the command-line tool
// and the tests run the same code. Every .dav is treated as untrusted: entries
// with unsafe names or with sizes and offsets outside the file are skipped,
// and nothing is ever written outside the extraction folder.

#include "pack/resourcefile.h"
#include "system/dialogs.h"

#include <QString>
#include <QStringList>

#include <QSet>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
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

// Whether an entry (trimmed 1252 name and parameters) enters the page list of
// an extraction: pictures, ".pdf" and videos always, ".txt" and ".rtf" unless
// the name holds "titel" or the parameters a "#".
bool isPage(const std::string& name, const std::string& parameters);
// Whether it also gets its line in the rebuilt archiv.txt (no "#" in the
// parameters): a page of archiv.txt that fails this is missing from the packed show.
bool staysPage(const std::string& name, const std::string& parameters);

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

// The result of checking a resource file before it is played or listed.
struct ResourceFileCheck {
    DamageKind kind = DamageKind::none;
    QString reason; // German; empty when the file is sound
    bool sound() const { return kind == DamageKind::none; }
    // The intact entries may be played: the directory itself is sound.
    bool directorySound() const { return kind == DamageKind::none || kind == DamageKind::entries; }
};

// Checks the directory of `resourceFile` against the file: record fields,
// order, sizes and offsets, names. Reads nothing but the directory; a file
// that is no plain file is never opened for long (a FIFO does not block).
ResourceFileCheck checkResourceFile(const QString& resourceFile);

// "Die Datei show.dav ist beschädigt: " + the reason (the file's name without its folder).
QString damagedFileMessage(const QString& resourceFile, const ResourceFileCheck& check);

// What the window shows while extracting; all optional.
struct ExtractionView {
    std::function<void()> showStatus;                            // Edit1 with its status text
    std::function<void()> clearList;                             // clear and hide ListBox1
    std::function<void(const QString& name, int index)> addName; // add, select, let events run
    std::function<void(bool busy)> setBusy;                      // hourglass cursor on or off
};

// What an extraction has put out so far, shared between the thread that
// extracts and the show that waits for its files. A name counts as out only
// once its file is complete and in place under that name.
class ExtractedFiles {
public:
    // The files in the order they will be written, the lines of archiv.txt
    // and the pages' file names in page order; `listed`: what the window's
    // list shows (every entry taken, in the directory's order).
    void setPlanned(const QStringList& names, const QStringList& archiveLines, const QStringList& pageNames,
                    const QStringList& listed = {});
    void markOut(const QString& name);
    void markMissing(const QString& name); // could not be written
    void finish();                         // no more files come

    // Asks the extraction to stop before its next block: the file in hand is
    // removed, none after it is written (the show ends, its folder is emptied).
    void stop();
    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }
    // Holds the extraction before it writes `name` until release() or stop():
    // lets a test see a show run while a file is still to come.
    void holdBefore(const QString& name);
    void release();
    // Called by the extraction before each file; returns once it may be written.
    void aboutToWrite(const QString& name);

    bool isOut(const QString& name) const; // names without regard to case
    bool finished() const;
    // True once `name` is out; false when it will not come (not in the show,
    // failed, the extraction ended) or `keepWaiting` (asked about every 20 ms,
    // e.g. whether Esc was pressed) says stop.
    bool waitFor(const QString& name, const std::function<bool()>& keepWaiting = {});
    // Waits for the plan; false when the extraction ended without one.
    bool waitForPlan(const std::function<bool()>& keepWaiting = {});
    QStringList archiveLines() const;
    QStringList pageNames() const;
    QStringList planned() const;
    QStringList listed() const;
    QStringList order() const; // as they came out

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_planned, m_archiveLines, m_pageNames, m_listed, m_order;
    QSet<QString> m_out, m_missing;
    QString m_heldBefore;
    std::atomic<bool> m_stopped{false};
    bool m_hasPlan = false;
    bool m_finished = false;
};

class Extraction {
public:
    explicit Extraction(platform::Dialogs& dialogs) : m_dialogs(dialogs) {}

    void setView(ExtractionView view) { m_view = std::move(view); }
    // The show's extraction folder is private (mode 0700); a folder the user
    // names for the command-line tool keeps its mode.
    void setPrivateFolder(bool makePrivate) { m_privateFolder = makePrivate; }
    // For a show that starts before it is all out: the pages' files are
    // written first (in page order), media files last, and `progress` learns
    // of every file as it is put in place. The list is filled at once then.
    void setProgress(ExtractedFiles* progress) { m_progress = progress; }

    // Extracts `resourceFile` into `extractionFolder` and writes its archiv.txt
    // there. Returns !extractFailed(). A file whose directory is unsound gives
    // nothing; of a sound directory the intact entries are extracted. damage()
    // tells what was found either way. A write error (a full disk) fails the
    // extraction with a message and leaves no half-written file behind.
    bool extractResourceFile(const QString& resourceFile, const QString& extractionFolder);

    bool extractFailed() const { return m_extractFailed; }
    void clearExtractFailed() { m_extractFailed = false; }
    // Lines of the archiv.txt written by the last extraction; empty when none was.
    QStringList archiveLines() const { return m_archiveLines; }
    // What the check of the last extraction found.
    const ResourceFileCheck& damage() const { return m_damage; }
    // The names added to the progress list by the last extraction.
    QStringList listedNames() const { return m_listedNames; }

private:
    enum class Copied { done, unreadable, writeFailed, stopped };
    // Copies the entries; `unreadable` when the resource file could not be read at all.
    Copied extractEntries(int davFd, qint64 fileSize, int folderFd, std::vector<PageEntry>& pages,
                          QStringList& extractedNames);
    void addToList(const QString& name);

    platform::Dialogs& m_dialogs;
    ExtractionView m_view;
    bool m_privateFolder = true;
    ExtractedFiles* m_progress = nullptr;
    bool m_extractFailed = false;
    ResourceFileCheck m_damage;
    QStringList m_archiveLines;
    QStringList m_listedNames;
};

} // namespace pack
