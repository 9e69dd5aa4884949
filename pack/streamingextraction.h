#pragma once
// A show that starts before it is all out: the extraction runs on a worker
// thread, the pages' files first and media last, and the show waits only for
// the files of the page it is about to show. The extraction itself (checks,
// passing names and renames, messages) is the ordinary one; its messages are
// kept for the GUI thread, which alone shows them.

#include "pack/extraction.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pack {

class StreamingExtraction {
public:
    StreamingExtraction();
    ~StreamingExtraction(); // stops and joins the worker: no file is left half-written
    StreamingExtraction(const StreamingExtraction&) = delete;
    StreamingExtraction& operator=(const StreamingExtraction&) = delete;

    // Called on the worker whenever it keeps a message (a full disk while the
    // show runs), so the GUI thread can show it at once; set before start().
    void setMessageNotice(std::function<void()> notice) { m_notice = std::move(notice); }
    // Starts extracting `resourceFile` into `extractionFolder`.
    void start(const QString& resourceFile, const QString& extractionFolder, bool makePrivate = true);
    // Waits until page 1's file is out; its archive lines (empty when the
    // extraction gave no show, or `keepWaiting` said stop).
    QStringList waitForFirstPage(const std::function<bool()>& keepWaiting = {});
    // Waits until the files to come are known (see ExtractedFiles::waitForPlan).
    bool waitForPlan(const std::function<bool()>& keepWaiting = {}) {
        return m_files.waitForPlan(keepWaiting);
    }
    // Waits for one file of the show (see ExtractedFiles::waitFor).
    bool waitFor(const QString& name, const std::function<bool()>& keepWaiting = {}) {
        return m_files.waitFor(name, keepWaiting);
    }
    const ExtractedFiles& files() const { return m_files; }
    // Waits for the end; whether the extraction failed.
    bool finish();
    // Ends the extraction early: the file in hand is removed, no later one is
    // written, and the worker has ended when this returns.
    void stop();
    // See ExtractedFiles::holdBefore; for tests, before or after start().
    void holdBefore(const QString& name) { m_files.holdBefore(name); }
    void release() { m_files.release(); }
    // The messages the extraction gave so far (each once), for the GUI thread.
    QStringList takeMessages();
    // What the extraction found, once finish() returned.
    const Extraction& extraction() const { return *m_extraction; }

private:
    class MessageKeeper;
    ExtractedFiles m_files;
    std::unique_ptr<MessageKeeper> m_keeper;
    std::unique_ptr<Extraction> m_extraction;
    std::function<void()> m_notice;
    std::thread m_worker;
    bool m_failed = false;
};

} // namespace pack
