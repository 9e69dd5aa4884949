#pragma once
// Decode ahead: while a page is shown, the pictures of the pages next to it are
// read, decoded and fitted on one worker thread, so that a page change whose
// picture is ready only swaps it in. A prepared picture is known by its key:
// the file (path, inode, size, modification and change times) and how it is
// shown (screen, transitions, picture format). A changed file gives a new key,
// so a picture is never shown stale; anything else keyed differently is simply
// not found and decoded on the spot as before.
//
// Threads: the worker touches only plain values and QImage/QByteArray copies
// (implicitly shared, handed over by value under the lock); it never sees a
// widget or the show state.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace runner {

// How a page picture is shown: what the fit depends on.
struct PictureShowing {
    QSize screen;
    bool transitions = false; // fitted into the picture box of the format
    int pictureFormat = 0;
    bool operator==(const PictureShowing&) const = default;
};

struct PictureKey {
    QString path;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    PictureShowing showing;
    bool valid() const { return size >= 0; }
    bool operator==(const PictureKey&) const = default;
};

// The key of `path` as it is on disk now; invalid when the file cannot be seen.
PictureKey pictureKeyOf(const QString& path, const PictureShowing& showing);

// A page picture fitted for the stage.
struct FittedStagePicture {
    QImage shown;    // null when the picture could not be decoded
    QPoint position; // on the screen
    bool scrollBars = false;
    double scaleFactor = 1.0;
    bool fitToScreen = false;
};

// Fits the picture `bytes` (own size `own`, turned) as the page shows it.
// `fitOverride` replaces the automatic fit without transitions (the fit switch).
// `full` is the picture at its own size: used when set, filled when decoded.
FittedStagePicture fitStagePicture(const QByteArray& bytes, QSize own, QImage& full,
                                   const PictureShowing& showing, std::optional<bool> fitOverride = {});

// Everything a page change needs of its picture.
struct PreparedPicture {
    PictureKey key;
    QByteArray bytes; // the file, for zoom and saving
    QSize own;        // invalid when the file is no picture
    QImage full;      // at its own size when it was decoded so, else null
    FittedStagePicture fitted;
    bool racy = false; // the file was touched too shortly before reading to trust its times
    std::int64_t memoryBytes() const;
};

// Reads and fits the file of `key`; the key of the result is the file's key
// after reading (invalid when it changed while being read).
PreparedPicture preparePicture(const PictureKey& key);

class PictureAhead {
public:
    struct Stats {
        int pictures = 0;
        std::int64_t memoryBytes = 0;
        int hits = 0;   // page changes that only swapped a picture in
        int waits = 0;  // ... that waited for the worker to finish it
        int misses = 0; // ... that decoded on the spot
    };

    // At most `maxPictures` kept and `maxBytes` of pictures and files together.
    explicit PictureAhead(int maxPictures = 4, std::int64_t maxBytes = 400LL * 1024 * 1024);
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    // The prepared picture of `key` when the worker has it or is working on it
    // (then it waits for it); nullopt otherwise: the caller decodes itself.
    // A picture prepared just after its file was written is taken only when
    // the file holds the same bytes now.
    std::optional<PreparedPicture> take(const PictureKey& key);
    // The picture the stage is about to show (the first page while the show
    // is still starting): decoded before anything else and kept for take().
    void prepare(const PictureKey& key);
    // Keeps `shown` (the picture on the stage) for a page change back to it.
    void keep(PreparedPicture shown);
    // The stage shows no picture page now: nothing is kept for it.
    void leaveStage();
    // The pictures wanted next, in order. Everything kept that is neither
    // wanted nor the picture on the stage is dropped; the rest is queued.
    void prefetch(const std::vector<PictureKey>& wanted);
    // Drops what is kept or queued of one file, or of all.
    void invalidate(const QString& path);
    void clear();
    // Blocks until the queue is empty and the worker idle, a file decoded
    // again once it is no longer just written included (benchmarks and tests).
    void waitIdle();

    Stats stats() const;
    // The keys kept now (tests and reports).
    std::vector<PictureKey> keptKeys() const;

private:
    void run();
    void enforceLimits(const std::vector<PictureKey>& protect);
    bool wantedLocked(const PictureKey& key) const;
    void settleJustWritten(std::unique_lock<std::mutex>& lock, const PictureKey& key);

    const int m_maxPictures;
    const std::int64_t m_maxBytes;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // to the worker
    std::condition_variable m_done; // from the worker
    std::deque<PictureKey> m_queue;
    std::vector<PictureKey> m_wanted;
    std::optional<PictureKey> m_stageKey;
    std::optional<PictureKey> m_inFlight;
    std::vector<PreparedPicture> m_kept;
    Stats m_stats;
    bool m_stop = false;
    // Just-written files kept, to be checked again once their times can be trusted.
    struct Settling {
        PictureKey key;
        std::int64_t dueNs = 0; // on the wall clock, as the file times
    };
    std::deque<Settling> m_settling;
    std::thread m_worker;
};

} // namespace runner
