#include "runner/pictureahead.h"

#include "runner/picturefit.h"
#include "system/pictureloader.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <chrono>

#include <sys/stat.h>

namespace runner {
namespace {

// A file written this shortly before it was read may be written again within
// the same tick of the file system's clock, unseen by its times: such a
// picture is prepared but never trusted for a later page change.
constexpr std::int64_t kRacyNs = 100'000'000;

std::int64_t nanoseconds(const struct timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t wallClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The decoded picture (already DCT-scaled close to its size) stretched to `size`.
// Within a factor of two a bilinear stretch looks the same as area averaging
// and costs a fraction of it.
QImage stretched(const QImage& picture, QSize size) {
    if (size.width() * 2 < picture.width() || size.height() * 2 < picture.height())
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull()) return out;
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(QPoint(0, 0), size), picture);
    return out;
}

// The picture decoded at least as large as `target` (DCT-scaled when that is
// smaller than the picture), or at its own size.
QImage decodeCovering(const QByteArray& bytes, QSize own, QImage& full, QSize target) {
    const bool smaller = target.isValid() && target.width() < own.width() && target.height() < own.height();
    if (smaller) return platform::loadPicture(bytes, target);
    if (full.isNull()) full = platform::loadPicture(bytes);
    return full;
}

// Whether the file of `picture` holds the bytes it was prepared from, its
// times unchanged: then the picture is that of the file now.
bool holdsBytesNow(const PreparedPicture& picture) {
    QFile file(picture.key.path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != picture.bytes.size()) return false;
    const QByteArray now = file.readAll();
    file.close();
    return now == picture.bytes && pictureKeyOf(picture.key.path, picture.key.showing) == picture.key;
}

std::int64_t imageBytes(const QImage& image) {
    return image.isNull() ? 0 : std::int64_t(image.sizeInBytes());
}

} // namespace

PictureKey pictureKeyOf(const QString& path, const PictureShowing& showing) {
    PictureKey key;
    key.path = path;
    key.showing = showing;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return key;
    key.inode = std::uint64_t(st.st_ino);
    key.size = std::int64_t(st.st_size);
    key.mtimeNs = nanoseconds(st.st_mtim);
    key.ctimeNs = nanoseconds(st.st_ctim);
    return key;
}

FittedStagePicture fitStagePicture(const QByteArray& bytes, QSize own, QImage& full,
                                   const PictureShowing& showing, std::optional<bool> fitOverride) {
    FittedStagePicture out;
    const QSize screen = showing.screen;
    if (!showing.transitions) {
        out.fitToScreen =
            fitOverride ? *fitOverride : own.width() > screen.width() || own.height() > screen.height();
        const FittedPicture fit = fitPicture(own, screen, out.fitToScreen);
        const QImage decoded = own.isValid() ? decodeCovering(bytes, own, full, fit.size) : QImage();
        if (!decoded.isNull()) {
            out.shown = decoded.size() == fit.size ? decoded : stretched(decoded, fit.size);
            out.scrollBars = fit.scrollBars;
            out.position = out.scrollBars ? QPoint(0, 0) : centred(fit.size, screen);
            out.scaleFactor = fit.scaleFactor;
        }
    } else {
        const QSize box = pictureBoxForFormat(showing.pictureFormat, screen);
        out.fitToScreen = own.width() > box.width() || own.height() > box.height();
        const QRect rect = fitPictureToBoxRect(own, box, showing.pictureFormat);
        const QImage decoded = own.isValid() ? decodeCovering(bytes, own, full, rect.size()) : QImage();
        if (!decoded.isNull()) {
            out.shown = fitPictureToBox(decoded, box, showing.pictureFormat);
            out.position = centred(box, screen);
            out.scaleFactor = double(rect.width()) / own.width();
        }
    }
    return out;
}

std::int64_t PreparedPicture::memoryBytes() const {
    std::int64_t total = bytes.size() + imageBytes(fitted.shown);
    if (full.cacheKey() != fitted.shown.cacheKey()) total += imageBytes(full);
    return total;
}

PreparedPicture preparePicture(const PictureKey& key) {
    PreparedPicture out;
    out.key = key;
    const std::int64_t readAt = wallClockNs();
    QFile file(key.path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= platform::kMaxPictureFileBytes)
        out.bytes = file.readAll();
    file.close();
    // Changed while being read: nothing read may be trusted under any key.
    const PictureKey after = pictureKeyOf(key.path, key.showing);
    if (!(after == key)) out.key = PictureKey{key.path, 0, -1, 0, 0, key.showing};
    out.racy = readAt - std::max(after.mtimeNs, after.ctimeNs) < kRacyNs;
    out.own = platform::readPictureSize(out.bytes);
    out.fitted = fitStagePicture(out.bytes, out.own, out.full, key.showing);
    return out;
}

PictureAhead::PictureAhead(int maxPictures, std::int64_t maxBytes)
    : m_maxPictures(std::max(1, maxPictures)), m_maxBytes(maxBytes) {
    m_worker = std::thread([this] { run(); });
}

PictureAhead::~PictureAhead() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    m_worker.join();
}

std::optional<PreparedPicture> PictureAhead::take(const PictureKey& key) {
    std::unique_lock lock(m_mutex);
    if (!key.valid()) return std::nullopt;
    auto findKept = [&] {
        return std::find_if(m_kept.begin(), m_kept.end(),
                            [&](const PreparedPicture& p) { return p.key == key; });
    };
    bool waited = false;
    if (findKept() == m_kept.end() && m_inFlight && *m_inFlight == key) {
        m_done.wait(lock, [&] { return !(m_inFlight && *m_inFlight == key); });
        waited = true;
    }
    auto it = findKept();
    if (it != m_kept.end() && it->racy) {
        // Prepared so soon after the file was written that its times cannot
        // tell a rewrite: the file's bytes must tell it.
        PreparedPicture candidate = *it;
        lock.unlock();
        const bool same = holdsBytesNow(candidate);
        lock.lock();
        if (same) {
            ++(waited ? m_stats.waits : m_stats.hits);
            m_stageKey = key;
            return candidate;
        }
        it = m_kept.end();
    }
    if (it == m_kept.end()) {
        // Decoded by the caller now; the worker need not do it a second time.
        m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), key), m_queue.end());
        ++m_stats.misses;
        return std::nullopt;
    }
    ++(waited ? m_stats.waits : m_stats.hits);
    m_stageKey = key;
    return *it;
}

void PictureAhead::keep(PreparedPicture shown) {
    std::lock_guard lock(m_mutex);
    m_stageKey = shown.key;
    if (!shown.key.valid() || shown.racy) return;
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                [&](const PreparedPicture& p) { return p.key == shown.key; }),
                 m_kept.end());
    m_kept.push_back(std::move(shown));
    enforceLimits({*m_stageKey});
}

void PictureAhead::prepare(const PictureKey& key) {
    {
        std::lock_guard lock(m_mutex);
        if (!key.valid()) return;
        if (std::find(m_wanted.begin(), m_wanted.end(), key) == m_wanted.end())
            m_wanted.insert(m_wanted.begin(), key);
        const bool kept =
            std::any_of(m_kept.begin(), m_kept.end(), [&](const PreparedPicture& p) { return p.key == key; });
        m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), key), m_queue.end());
        if (!kept && !(m_inFlight && *m_inFlight == key)) m_queue.push_front(key);
    }
    m_wake.notify_all();
}

void PictureAhead::leaveStage() {
    std::lock_guard lock(m_mutex);
    m_stageKey.reset();
}

bool PictureAhead::wantedLocked(const PictureKey& key) const {
    return (m_stageKey && *m_stageKey == key) ||
           std::find(m_wanted.begin(), m_wanted.end(), key) != m_wanted.end();
}

void PictureAhead::prefetch(const std::vector<PictureKey>& wanted) {
    {
        std::lock_guard lock(m_mutex);
        m_wanted.clear();
        for (const PictureKey& key : wanted)
            if (key.valid() && std::find(m_wanted.begin(), m_wanted.end(), key) == m_wanted.end() &&
                int(m_wanted.size()) < m_maxPictures - 1)
                m_wanted.push_back(key);
        m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                    [&](const PreparedPicture& p) { return !wantedLocked(p.key); }),
                     m_kept.end());
        m_queue.clear();
        for (const PictureKey& key : m_wanted) {
            const bool kept = std::any_of(m_kept.begin(), m_kept.end(),
                                          [&](const PreparedPicture& p) { return p.key == key; });
            if (!kept && !(m_inFlight && *m_inFlight == key)) m_queue.push_back(key);
        }
    }
    m_wake.notify_all();
}

void PictureAhead::invalidate(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                [&](const PreparedPicture& p) { return p.key.path == path; }),
                 m_kept.end());
    m_queue.erase(
        std::remove_if(m_queue.begin(), m_queue.end(), [&](const PictureKey& k) { return k.path == path; }),
        m_queue.end());
    m_wanted.erase(
        std::remove_if(m_wanted.begin(), m_wanted.end(), [&](const PictureKey& k) { return k.path == path; }),
        m_wanted.end());
    if (m_stageKey && m_stageKey->path == path) m_stageKey.reset();
}

void PictureAhead::clear() {
    std::unique_lock lock(m_mutex);
    m_queue.clear();
    m_wanted.clear();
    m_stageKey.reset();
    m_kept.clear();
    m_settling.clear();
    // What is in flight is thrown away when it is done (it is no longer wanted).
}

void PictureAhead::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_queue.empty() && !m_inFlight && m_settling.empty(); });
}

PictureAhead::Stats PictureAhead::stats() const {
    std::lock_guard lock(m_mutex);
    Stats s = m_stats;
    s.pictures = int(m_kept.size());
    s.memoryBytes = 0;
    for (const PreparedPicture& p : m_kept)
        s.memoryBytes += p.memoryBytes();
    return s;
}

std::vector<PictureKey> PictureAhead::keptKeys() const {
    std::lock_guard lock(m_mutex);
    std::vector<PictureKey> keys;
    for (const PreparedPicture& p : m_kept)
        keys.push_back(p.key);
    return keys;
}

// Drops the oldest pictures that are not protected until the limits hold.
void PictureAhead::enforceLimits(const std::vector<PictureKey>& protect) {
    auto total = [&] {
        std::int64_t sum = 0;
        for (const PreparedPicture& p : m_kept)
            sum += p.memoryBytes();
        return sum;
    };
    auto isProtected = [&](const PreparedPicture& p) {
        return std::find(protect.begin(), protect.end(), p.key) != protect.end();
    };
    while (int(m_kept.size()) > m_maxPictures || total() > m_maxBytes) {
        auto victim = std::find_if(m_kept.begin(), m_kept.end(), [&](const PreparedPicture& p) {
            return !isProtected(p) && !wantedLocked(p.key);
        });
        if (victim == m_kept.end())
            victim = std::find_if(m_kept.begin(), m_kept.end(),
                                  [&](const PreparedPicture& p) { return !isProtected(p); });
        if (victim == m_kept.end()) return;
        m_kept.erase(victim);
    }
}

// The just-written picture of `key`, kept, is trusted from now on when its
// file still holds its bytes; otherwise it is dropped and decoded again.
void PictureAhead::settleJustWritten(std::unique_lock<std::mutex>& lock, const PictureKey& key) {
    const auto findRacy = [&] {
        return std::find_if(m_kept.begin(), m_kept.end(),
                            [&](const PreparedPicture& p) { return p.key == key && p.racy; });
    };
    auto it = findRacy();
    if (m_stop || it == m_kept.end()) return;
    const PreparedPicture candidate = *it;
    lock.unlock();
    const bool same = holdsBytesNow(candidate);
    lock.lock();
    it = findRacy(); // dropped or invalidated meanwhile: nothing to settle
    if (m_stop || it == m_kept.end()) return;
    if (same) {
        it->racy = false;
        return;
    }
    m_kept.erase(it);
    const bool queued = std::find(m_queue.begin(), m_queue.end(), key) != m_queue.end();
    if (!queued && wantedLocked(key)) m_queue.push_front(key);
}

void PictureAhead::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_stop) return;
        // A just-written file whose times can be trusted now is checked first.
        const auto next =
            std::min_element(m_settling.begin(), m_settling.end(),
                             [](const Settling& a, const Settling& b) { return a.dueNs < b.dueNs; });
        const std::int64_t untilDue = next == m_settling.end() ? 0 : next->dueNs - wallClockNs();
        if (next != m_settling.end() && untilDue <= 0) {
            const PictureKey key = next->key;
            settleJustWritten(lock, key);
            // Only now: waitIdle counts on the check being done.
            m_settling.erase(std::remove_if(m_settling.begin(), m_settling.end(),
                                            [&](const Settling& w) { return w.key == key; }),
                             m_settling.end());
            m_done.notify_all();
            continue;
        }
        if (m_queue.empty()) {
            const auto woken = [&] { return m_stop || !m_queue.empty(); };
            if (m_settling.empty())
                m_wake.wait(lock, woken);
            else
                m_wake.wait_for(lock, std::chrono::nanoseconds(untilDue), woken);
            continue;
        }
        const PictureKey key = m_queue.front();
        m_queue.pop_front();
        m_inFlight = key;
        lock.unlock();
        PreparedPicture prepared = preparePicture(key);
        lock.lock();
        m_inFlight.reset();
        if (!m_stop && prepared.key == key && wantedLocked(key)) {
            // Just written (the show's files are still coming out): kept for a
            // page asked for at once, which checks the file's bytes; once its
            // times can be trusted the bytes are checked here, and only a file
            // that changed is decoded again.
            if (prepared.racy) m_settling.push_back({key, std::max(key.mtimeNs, key.ctimeNs) + kRacyNs});
            m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                        [&](const PreparedPicture& p) { return p.key == key; }),
                         m_kept.end());
            m_kept.push_back(std::move(prepared));
            enforceLimits(m_stageKey ? std::vector<PictureKey>{*m_stageKey} : std::vector<PictureKey>{});
        }
        m_done.notify_all();
    }
}

} // namespace runner
