#include "pack/extraction.h"

#include "pack/resourcefile.h"
#include "system/cp1252.h"
#include "system/textfile.h"
#include "system/trustedpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pack {
namespace {

QString fromBytes(const std::string& bytes) {
    return QString::fromStdString(platform::cp1252ToUtf8(bytes));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    // Closes and reports whether the close succeeded (some file systems
    // report a full disk only then).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The folder as the kernel should see it: absolute and without a trailing
// "/" or "/.", so that a symlink given as "link/" is still seen as the link.
QByteArray folderPath(const QString& folder) {
    return QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(folder)));
}

// Opens the folder itself, never a symlink in its place, so that every file
// is then created relative to it.
int openFolder(const QString& folder) {
    return ::open(folderPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// A file written under a passing name of its own and put in place by a
// rename when it is complete. Whatever lies at the final name (a FIFO, a hard
// link to someone's file, a symlink) is never opened or written through, only
// replaced; a file that fails is removed.
class NewFile {
public:
    NewFile(int folderFd, const QByteArray& name) : m_folderFd(folderFd), m_name(name) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100 && m_fd.get() < 0; ++attempt) {
            m_passing =
                ".lumashow-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++) + ".part";
            m_fd.reset(::openat(folderFd, m_passing.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
            if (m_fd.get() < 0 && errno != EEXIST) break;
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() { discard(); }

    bool isOpen() const { return m_fd.get() >= 0; }
    int fd() const { return m_fd.get(); }
    // Puts the file in place; false (and nothing left behind) when it fails.
    bool commit() {
        if (!isOpen()) return false;
        const bool closed = m_fd.close();
        if (!closed || ::renameat(m_folderFd, m_passing.constData(), m_folderFd, m_name.constData()) != 0) {
            const int saved = errno;
            ::unlinkat(m_folderFd, m_passing.constData(), 0);
            m_passing.clear();
            errno = saved;
            return false;
        }
        m_passing.clear();
        return true;
    }
    void discard() {
        if (m_passing.isEmpty()) return;
        m_fd.reset();
        ::unlinkat(m_folderFd, m_passing.constData(), 0);
        m_passing.clear();
    }

private:
    int m_folderFd;
    QByteArray m_name;
    QByteArray m_passing;
    FileDescriptor m_fd;
};

// Reads up to `length` bytes at `offset`; the count read, or -1 on an error.
qint64 readAt(int fd, char* data, std::size_t length, qint64 offset) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, data + done, length - done, offset + static_cast<qint64>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<qint64>(done);
}

QByteArray linesAsBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += platform::toCp1252(l) + "\r\n";
    return bytes;
}

// Writes the lines as a new file that replaces `name`; errno tells why when it fails.
bool writeLinesInside(int folderFd, const QByteArray& name, const QStringList& lines) {
    const QByteArray bytes = linesAsBytes(lines);
    NewFile file(folderFd, name);
    return file.isOpen() && writeAll(file.fd(), bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
           file.commit();
}

// The list file: the resource file's name up to its first "." plus ".txt".
QByteArray listFileName(const QString& resourceFile) {
    const QString name = QFileInfo(resourceFile).fileName();
    return QFile::encodeName(name.left(name.indexOf(QLatin1Char('.'))) + QStringLiteral(".txt"));
}

// Opens a resource file for reading; -1 unless it is a plain file (a pipe or
// a device named show.dav would block or never end).
int openResourceFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The directory area as far as it could be read.
std::vector<unsigned char> readArea(int fd) {
    std::vector<unsigned char> area(directoryAreaSize);
    const qint64 n = readAt(fd, reinterpret_cast<char*>(area.data()), area.size(), 0);
    area.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return area;
}

std::vector<DirectoryRecord> readDirectory(int fd) {
    const std::vector<unsigned char> area = readArea(fd);
    return decodeDirectory(area.data(), area.size());
}

ResourceFileCheck checkOpenFile(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {DamageKind::unreadable,
                QStringLiteral("Sie kann nicht gelesen werden oder ist keine gewöhnliche Datei.")};
    const std::vector<unsigned char> area = readArea(fd);
    const Damage d = checkDirectory(area.data(), area.size(), st.st_size);
    return {d.kind, QString::fromStdString(d.reason)};
}

bool isOutOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

} // namespace

bool isPage(const std::string& name, const std::string& parameters) {
    const std::string ext = lowerExtension(name);
    if (ext == ".jpg" || ext == ".pdf" || isVideoName(name)) return true;
    for (const char* picture : {".jpeg", ".png", ".webp", ".gif", ".bmp"})
        if (ext == picture) return true;
    return (ext == ".rtf" || ext == ".txt") && lowerCase(name).find("titel") == std::string::npos &&
           parameters.find('#') == std::string::npos;
}

bool staysPage(const std::string& name, const std::string& parameters) {
    return isPage(name, parameters) && parameters.find('#') == std::string::npos;
}

ResourceFileCheck checkResourceFile(const QString& resourceFile) {
    FileDescriptor fd(openResourceFile(resourceFile));
    return checkOpenFile(fd.get());
}

QString damagedFileMessage(const QString& resourceFile, const ResourceFileCheck& check) {
    return QStringLiteral("Die Datei ") + QFileInfo(resourceFile).fileName() +
           QStringLiteral(" ist beschädigt: ") + check.reason;
}

QStringList archiveLinesOf(const std::vector<PageEntry>& pages) {
    QStringList lines;
    for (const PageEntry& p : pages) {
        const QString parameters = p.parameters.trimmed();
        if (parameters.isEmpty())
            lines << p.name;
        else if (!parameters.contains(QLatin1Char('#')))
            lines << p.name + QStringLiteral("; ") + parameters;
    }
    return lines;
}

bool writeArchiveList(const QString& folder, const std::vector<PageEntry>& pages) {
    FileDescriptor folderFd(openFolder(folder));
    return folderFd.get() >= 0 && writeLinesInside(folderFd.get(), "archiv.txt", archiveLinesOf(pages));
}

QStringList listResourceFile(const QString& resourceFile) {
    FileDescriptor fd(openResourceFile(resourceFile));
    QStringList names;
    if (fd.get() < 0) return names;
    for (const DirectoryRecord& r : readDirectory(fd.get())) {
        const std::string name = trimmed(r.name);
        if (name.empty() || name[0] == '0') break;
        names << fromBytes(name);
    }
    return names;
}

bool writeStartFolderFile(const QString& folder, const QString& startFolder) {
    FileDescriptor folderFd(openFolder(folder));
    if (folderFd.get() < 0) return false;
    struct stat st {};
    if (::fstat(folderFd.get(), &st) != 0 || st.st_uid != ::getuid()) return false;
    // Windows-1252 as always; a folder that 1252 cannot spell (a pupil's
    // "Şeyma") is written as UTF-8, so that it is found again.
    bool fits = true;
    for (QChar c : startFolder)
        fits = fits && platform::codePointToCp1252(c.unicode()) >= 0;
    const QByteArray path = fits ? platform::toCp1252(startFolder) : startFolder.toUtf8();
    QByteArray bytes(4, '\0');
    const auto n = static_cast<quint32>(path.size());
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(n >> (8 * i));
    bytes += path;
    NewFile file(folderFd.get(), "averz.stm");
    return file.isOpen() && writeAll(file.fd(), bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
           file.commit();
}

bool prepareExtractionFolder(const QString& folder, bool makePrivate) {
    if (folder.isEmpty()) return false;
    const QByteArray native = folderPath(folder);
    const QString path = QFile::decodeName(native);
    // Every folder on the way must be ours or root's, before and after the
    // missing ones are made.
    if (!platform::isTrustedPath(path)) return false;
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
        if (!platform::isTrustedPath(path)) return false;
        if (::mkdir(native.constData(), makePrivate ? 0700 : 0777) != 0) return false;
        if (::lstat(native.constData(), &st) != 0) return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false; // a symlink is no S_ISDIR here
    if (makePrivate && (st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
    return true;
}

void Extraction::addToList(const QString& name) {
    m_listedNames << name;
    if (m_view.addName) m_view.addName(name, static_cast<int>(m_listedNames.size()) - 1);
}

bool Extraction::extractResourceFile(const QString& resourceFile, const QString& extractionFolder) {
    m_extractFailed = false;
    m_archiveLines.clear();
    m_listedNames.clear();
    m_damage = {};
    // Whoever waits for a file learns that no more come, however this ends.
    struct Finish {
        ExtractedFiles* progress;
        ~Finish() {
            if (progress) progress->finish();
        }
    } finish{m_progress};
    const auto clearList = [this] {
        if (m_view.clearList) m_view.clearList();
    };
    const auto setBusy = [this](bool busy) {
        if (m_view.setBusy) m_view.setBusy(busy);
    };
    const auto fail = [&] {
        clearList();
        m_extractFailed = true;
        return false;
    };

    if (!prepareExtractionFolder(extractionFolder, m_privateFolder)) return fail();
    FileDescriptor folderFd(openFolder(extractionFolder));
    struct stat folderStat {};
    if (folderFd.get() < 0 || ::fstat(folderFd.get(), &folderStat) != 0 || folderStat.st_uid != ::getuid())
        return fail();
    if (m_view.showStatus) m_view.showStatus();

    if (!QFileInfo::exists(resourceFile)) {
        m_dialogs.message(QStringLiteral("Datei \"") + QDir::toNativeSeparators(resourceFile) +
                          QStringLiteral("\" nicht gefunden !"));
        return fail();
    }

    FileDescriptor dav(openResourceFile(resourceFile));
    m_damage = checkOpenFile(dav.get());
    // An unsound directory gives no show at all rather than a wrong one.
    if (!m_damage.directorySound()) return fail();

    const QByteArray listFile = listFileName(resourceFile);
    // The list file is only a passing step: it never replaces a file that is
    // already there (O_EXCL also never opens a FIFO or a link planted there).
    bool listWritten = false;
    {
        FileDescriptor list(::openat(folderFd.get(), listFile.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                                     0666));
        const QByteArray bytes = linesAsBytes(listResourceFile(resourceFile));
        const bool created = list.get() >= 0;
        listWritten = created &&
                      writeAll(list.get(), bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
                      list.close();
        // A list file that could not be written whole is not left behind.
        if (created && !listWritten) ::unlinkat(folderFd.get(), listFile.constData(), 0);
    }
    clearList();

    setBusy(true);
    struct stat st {};
    std::vector<PageEntry> pages;
    QStringList extractedNames;
    const Copied copied = ::fstat(dav.get(), &st) != 0
                              ? Copied::unreadable
                              : extractEntries(dav.get(), st.st_size, folderFd.get(), pages, extractedNames);
    dav.reset();
    setBusy(false);
    const bool listOverwritten = extractedNames.contains(QFile::decodeName(listFile));
    if (listWritten && !listOverwritten) ::unlinkat(folderFd.get(), listFile.constData(), 0);
    if (copied == Copied::unreadable) return fail();
    if (copied == Copied::writeFailed || copied == Copied::stopped) return fail();

    m_extractFailed = false;
    if (!writeLinesInside(folderFd.get(), "archiv.txt", archiveLinesOf(pages))) {
        if (isOutOfSpace(errno))
            m_dialogs.message(QStringLiteral("Die Datei \"archiv.txt\" kann nicht geschrieben werden: ") +
                              QStringLiteral("Auf dem Datenträger ist kein Platz mehr."));
        m_extractFailed = true;
        return false;
    }
    m_archiveLines = archiveLinesOf(pages);
    return true;
}

Extraction::Copied Extraction::extractEntries(int davFd, qint64 fileSize, int folderFd,
                                              std::vector<PageEntry>& pages, QStringList& extractedNames) {
    const std::vector<unsigned char> area = readArea(davFd);
    if (area.size() != static_cast<std::size_t>(directoryAreaSize)) return Copied::unreadable;
    const std::vector<DirectoryRecord> records = decodeDirectory(area.data(), area.size());

    // What is taken, in the directory's order: the list and the pages follow it.
    struct Planned {
        const DirectoryRecord* record;
        QString displayName;
        bool page;
        QString parameters;
        bool title;
        bool dropped = false; // left out of the pages (its file failed, or was never reached)
    };
    // A page the show pages through; "#" marks a file that only belongs to it.
    const auto isShownPage = [](const Planned& p) {
        return p.page && !p.parameters.contains(QLatin1Char('#'));
    };
    std::vector<Planned> plan;
    qint64 dataEnd = directoryAreaSize; // stored contents never overlap, so no byte is written twice
    for (const DirectoryRecord& r : records) {
        if (!isEntryRecord(r)) continue;
        if (r.malformed || !isSafeStoredName(r.name)) continue;
        const std::string name = trimmed(r.name);
        const bool title = isTitlePicture(name);
        if (!title &&
            (r.size < 0 || r.offset < dataEnd || r.offset > fileSize || r.size > fileSize - r.offset))
            continue;
        if (!title) dataEnd = r.offset + r.size;
        const std::string parameters = trimmed(r.parameters);
        plan.push_back({&r, fromBytes(name), isPage(name, parameters), fromBytes(parameters), title});
    }
    // The order of writing: as stored, or for a show that starts before it is
    // all out, the pages' own files in page order, then the other small
    // files, and the media files (videos, sounds, documents) last.
    // The first page's own file comes with the texts read at the start: the
    // show waits for nothing else, even when that page is a film.
    const Planned* firstPage = nullptr;
    for (const Planned& p : plan)
        if (isShownPage(p)) {
            firstPage = &p;
            break;
        }
    std::vector<std::size_t> order(plan.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (m_progress) {
        const auto rank = [&](std::size_t i) {
            const std::string name = trimmed(plan[i].record->name);
            const std::string ext = lowerExtension(name);
            const bool media = isVideoName(name) || ext == ".pdf" || ext == ".mp3" || ext == ".wav" ||
                               ext == ".mid" || ext == ".wma" || ext == ".ogg";
            // The texts the show reads as it opens come before its first page,
            // its background sound before the other media.
            static const std::set<std::string> readAtStart{"titel.txt",    "script.txt",  "search.txt",
                                                           "infotext.rtf", "asktext.rtf", "fschach.txt"};
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (readAtStart.count(lower) || &plan[i] == firstPage) return -1;
            if (lower == "backsound.mp3") return 1;
            return media ? 2 : isShownPage(plan[i]) ? 0 : 1;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
        QStringList names;
        for (std::size_t i : order)
            if (!plan[i].title) names << plan[i].displayName;
        std::vector<PageEntry> planned;
        QStringList pageNames, listed;
        for (const Planned& p : plan) {
            listed << p.displayName;
            if (p.page) planned.push_back({p.displayName, p.parameters});
            if (isShownPage(p)) pageNames << p.displayName;
        }
        m_progress->setPlanned(names, archiveLinesOf(planned), pageNames, listed);
    }
    const auto finishPages = [&] {
        for (const Planned& p : plan)
            if (p.page && !p.dropped) pages.push_back({p.displayName, p.parameters});
    };
    const auto notReached = [&](std::size_t from) {
        for (std::size_t k = from; k < order.size(); ++k)
            plan[order[k]].dropped = true;
    };
    const auto tell = [&](const QString& name, bool out) {
        if (!m_progress) return;
        if (out)
            m_progress->markOut(name);
        else
            m_progress->markMissing(name);
    };

    // Written out of order, the whole list is shown at once.
    if (m_progress)
        for (const Planned& p : plan)
            addToList(p.displayName);
    const std::unique_ptr<char[]> buffer(new char[copyBlockSize]);
    for (std::size_t k = 0; k < order.size(); ++k) {
        Planned& p = plan[order[k]];
        if (!m_progress) addToList(p.displayName);
        if (p.title) continue;
        const DirectoryRecord& r = *p.record;
        const QString& displayName = p.displayName;
        if (m_progress) {
            m_progress->aboutToWrite(displayName);
            if (m_progress->stopped()) {
                notReached(k);
                finishPages();
                return Copied::stopped;
            }
        }
        m_extractFailed = false;
        const QByteArray diskName = displayName.toUtf8();
        NewFile out(folderFd, diskName);
        if (!out.isOpen()) {
            m_extractFailed = true;
            tell(displayName, false);
            continue;
        }
        qint64 left = r.size;
        qint64 at = r.offset;
        bool readOk = true;
        bool writeOk = true;
        bool stopped = false;
        while (readOk && writeOk && left > 0) {
            if (m_progress && m_progress->stopped()) {
                stopped = true;
                break;
            }
            const auto block = static_cast<std::size_t>(std::min<qint64>(left, copyBlockSize));
            readOk = readAt(davFd, buffer.get(), block, at) == static_cast<qint64>(block);
            writeOk = readOk && writeAll(out.fd(), buffer.get(), block);
            left -= static_cast<qint64>(block);
            at += static_cast<qint64>(block);
        }
        if (stopped) {
            // Nothing half-written stays: the file in hand goes, the rest never comes.
            out.discard();
            notReached(k);
            finishPages();
            tell(displayName, false);
            return Copied::stopped;
        }
        if (writeOk && readOk && !out.commit()) {
            // Closing may still report a full disk; anything else (a folder of
            // that name) only leaves this entry out, as a file that cannot be made.
            writeOk = !(isOutOfSpace(errno) || errno == EIO);
            if (writeOk) {
                m_extractFailed = true;
                tell(displayName, false);
                continue;
            }
        }
        if (!writeOk) {
            // A write error (a full disk) fails the extraction: the half-written
            // file goes, and no archiv.txt pretends the show is complete.
            const int error = errno;
            out.discard();
            notReached(k);
            finishPages();
            tell(displayName, false);
            m_dialogs.message(QStringLiteral("Die Datei \"") + displayName +
                              QStringLiteral("\" kann nicht geschrieben werden: ") +
                              (isOutOfSpace(error)
                                   ? QStringLiteral("Auf dem Datenträger ist kein Platz mehr.")
                                   : QString::fromLocal8Bit(std::strerror(error))));
            if (m_view.clearList) m_view.clearList();
            return Copied::writeFailed;
        }
        if (!readOk) {
            // An I/O error of the resource file ends the extraction; a
            // half-written file is not left behind as if it were the show's.
            out.discard();
            notReached(k);
            finishPages();
            tell(displayName, false);
            if (m_view.clearList) m_view.clearList();
            return Copied::done;
        }
        extractedNames << displayName;
        tell(displayName, true);
    }
    finishPages();
    return Copied::done;
}

void ExtractedFiles::setPlanned(const QStringList& names, const QStringList& archiveLines,
                                const QStringList& pageNames, const QStringList& listed) {
    std::lock_guard lock(m_mutex);
    m_planned = names;
    m_listed = listed;
    m_archiveLines = archiveLines;
    m_pageNames = pageNames;
    m_hasPlan = true;
    m_changed.notify_all();
}

void ExtractedFiles::markOut(const QString& name) {
    std::lock_guard lock(m_mutex);
    m_out.insert(name.toLower());
    m_order << name;
    m_changed.notify_all();
}

void ExtractedFiles::markMissing(const QString& name) {
    std::lock_guard lock(m_mutex);
    m_missing.insert(name.toLower());
    m_changed.notify_all();
}

void ExtractedFiles::finish() {
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

void ExtractedFiles::stop() {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
}

void ExtractedFiles::holdBefore(const QString& name) {
    std::lock_guard lock(m_mutex);
    m_heldBefore = name.toLower();
}

void ExtractedFiles::release() {
    std::lock_guard lock(m_mutex);
    m_heldBefore.clear();
    m_changed.notify_all();
}

void ExtractedFiles::aboutToWrite(const QString& name) {
    const QString key = name.toLower();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_heldBefore != key || m_stopped; });
}

bool ExtractedFiles::isOut(const QString& name) const {
    std::lock_guard lock(m_mutex);
    return m_out.contains(name.toLower());
}

bool ExtractedFiles::finished() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool ExtractedFiles::waitFor(const QString& name, const std::function<bool()>& keepWaiting) {
    const QString key = name.toLower();
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_out.contains(key)) return true;
        if (m_missing.contains(key) || m_finished) return false;
        // A name the extraction does not write at all never comes.
        if (m_hasPlan && !std::any_of(m_planned.begin(), m_planned.end(),
                                      [&](const QString& n) { return n.toLower() == key; }))
            return false;
        m_changed.wait_for(lock, std::chrono::milliseconds(20));
        if (keepWaiting) {
            lock.unlock();
            const bool go_on = keepWaiting();
            lock.lock();
            if (!go_on) return m_out.contains(key);
        }
    }
}

bool ExtractedFiles::waitForPlan(const std::function<bool()>& keepWaiting) {
    std::unique_lock lock(m_mutex);
    while (!m_hasPlan && !m_finished) {
        m_changed.wait_for(lock, std::chrono::milliseconds(20));
        if (keepWaiting) {
            lock.unlock();
            const bool go_on = keepWaiting();
            lock.lock();
            if (!go_on) break;
        }
    }
    return m_hasPlan;
}

QStringList ExtractedFiles::archiveLines() const {
    std::lock_guard lock(m_mutex);
    return m_archiveLines;
}

QStringList ExtractedFiles::pageNames() const {
    std::lock_guard lock(m_mutex);
    return m_pageNames;
}

QStringList ExtractedFiles::listed() const {
    std::lock_guard lock(m_mutex);
    return m_listed;
}

QStringList ExtractedFiles::planned() const {
    std::lock_guard lock(m_mutex);
    return m_planned;
}

QStringList ExtractedFiles::order() const {
    std::lock_guard lock(m_mutex);
    return m_order;
}

} // namespace pack
