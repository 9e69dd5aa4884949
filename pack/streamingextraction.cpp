/*
 * Runs an extraction on a worker thread while the GUI thread waits for files, takes messages and
 * joins. The message keeper and the extraction are created before the thread, because the worker
 * uses both. Progress goes through the shared m_files, messages through a list guarded by a mutex.
 */
#include "pack/streamingextraction.h"

namespace pack {

// Dialogs belong to the GUI thread: the worker's extraction only keeps its
// messages, and asks nothing (it never does).
class StreamingExtraction::MessageKeeper : public platform::Dialogs {
public:
    void message(const QString& text, const QString&, platform::MessageIcon) override {
        {
            std::lock_guard lock(mutex);
            messages << text;
        }
        // The lock is already released here, so a notice that takes the messages at once doesn't
        // block on the same mutex.
        if (notice) notice();
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    bool question(const QString&, const QString&) override { return false; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override {
        return {};
    }
    platform::PrintResult print(const platform::PrintJob&) override {
        return platform::PrintResult::Cancelled;
    }

    std::function<void()> notice;
    std::mutex mutex;
    QStringList messages;
};

StreamingExtraction::StreamingExtraction() = default;

StreamingExtraction::~StreamingExtraction() {
    stop();
}

void StreamingExtraction::start(const QString& resourceFile, const QString& extractionFolder,
                                bool makePrivate) {
    // A worker that has ended but isn't joined still counts; assigning over a joinable thread
    // would terminate the program.
    if (m_worker.joinable()) return;
    m_keeper = std::make_unique<MessageKeeper>();
    m_keeper->notice = m_notice;
    m_extraction = std::make_unique<Extraction>(*m_keeper);
    m_extraction->setPrivateFolder(makePrivate);
    m_extraction->setProgress(&m_files);
    m_worker = std::thread([this, resourceFile, extractionFolder] {
        m_failed = !m_extraction->extractResourceFile(resourceFile, extractionFolder);
    });
}

QStringList StreamingExtraction::waitForFirstPage(const std::function<bool()>& keepWaiting) {
    if (!m_files.waitForPlan(keepWaiting)) return {};
    const QStringList pages = m_files.pageNames();
    if (pages.isEmpty()) return {};
    // A title page is drawn from titel.txt; its picture is never extracted.
    const QString first = m_files.planned().contains(pages.first(), Qt::CaseInsensitive)
                              ? pages.first()
                              : QStringLiteral("titel.txt");
    // If titel.txt isn't planned either, there is no file to wait for and the lines are returned
    // at once.
    const bool firstPlanned = m_files.planned().contains(first, Qt::CaseInsensitive);
    if (firstPlanned && !m_files.waitFor(first, keepWaiting)) return {};
    return m_files.archiveLines();
}

bool StreamingExtraction::finish() {
    // Only after the join is m_failed final and readable without a lock.
    if (m_worker.joinable()) m_worker.join();
    return !m_failed;
}

void StreamingExtraction::stop() {
    // The request comes before the join, which would otherwise wait for the whole extraction.
    m_files.stop();
    if (m_worker.joinable()) m_worker.join();
}

QStringList StreamingExtraction::takeMessages() {
    if (!m_keeper) return {};
    std::lock_guard lock(m_keeper->mutex);
    QStringList out;
    out.swap(m_keeper->messages);
    return out;
}

} // namespace pack
