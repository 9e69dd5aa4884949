#include "pack/extraction.h"

#include "pack/resourcefile.h"
#include "system/cp1252.h"
#include "system/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <memory>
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

private:
    int m_fd;
};

// Opens the folder itself, never a symlink in its place, so that every file
// is then created relative to it.
int openFolder(const QString& folder) {
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int createInside(int folderFd, const QByteArray& name) {
    return ::openat(folderFd, name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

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

bool writeLinesInside(int folderFd, const QByteArray& name, const QStringList& lines, int extraFlags = 0) {
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += platform::toCp1252(l) + "\r\n";
    FileDescriptor fd(::openat(folderFd, name.constData(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | extraFlags, 0666));
    return fd.get() >= 0 && writeAll(fd.get(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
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

std::vector<DirectoryRecord> readDirectory(int fd, bool* whole) {
    std::vector<unsigned char> area(directoryAreaSize);
    const qint64 n = readAt(fd, reinterpret_cast<char*>(area.data()), area.size(), 0);
    if (whole) *whole = n == directoryAreaSize;
    return decodeDirectory(area.data(), n < 0 ? 0 : static_cast<std::size_t>(n));
}

bool isPage(const std::string& name, const std::string& parameters) {
    const std::string ext = lowerExtension(name);
    if (ext == ".jpg" || ext == ".pdf" || isVideoName(name)) return true;
    for (const char* picture : {".jpeg", ".png", ".webp", ".gif", ".bmp"})
        if (ext == picture) return true;
    return (ext == ".rtf" || ext == ".txt") && lowerCase(name).find("titel") == std::string::npos &&
           parameters.find('#') == std::string::npos;
}

} // namespace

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
    for (const DirectoryRecord& r : readDirectory(fd.get(), nullptr)) {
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
    const QByteArray path = platform::toCp1252(startFolder);
    QByteArray bytes(4, '\0');
    const auto n = static_cast<quint32>(path.size());
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(n >> (8 * i));
    bytes += path;
    FileDescriptor fd(createInside(folderFd.get(), "averz.stm"));
    return fd.get() >= 0 && writeAll(fd.get(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool prepareExtractionFolder(const QString& folder, bool makePrivate) {
    if (folder.isEmpty()) return false;
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (!QDir().mkpath(QFileInfo(folder).absolutePath())) return false;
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
    if (folderFd.get() < 0) return fail();
    if (m_view.showStatus) m_view.showStatus();

    if (!QFileInfo::exists(resourceFile)) {
        m_dialogs.message(QStringLiteral("Datei \"") + QDir::toNativeSeparators(resourceFile) +
                          QStringLiteral("\" nicht gefunden !"));
        return fail();
    }

    const QByteArray listFile = listFileName(resourceFile);
    // The list file is only a passing step: it never replaces a file that is already there.
    const bool listWritten =
        writeLinesInside(folderFd.get(), listFile, listResourceFile(resourceFile), O_EXCL);
    clearList();

    setBusy(true);
    FileDescriptor dav(openResourceFile(resourceFile));
    struct stat st {};
    std::vector<PageEntry> pages;
    QStringList extractedNames;
    const bool read = dav.get() >= 0 && ::fstat(dav.get(), &st) == 0 &&
                      extractEntries(dav.get(), st.st_size, folderFd.get(), pages, extractedNames);
    dav.reset();
    setBusy(false);
    const bool listOverwritten = extractedNames.contains(QFile::decodeName(listFile));
    if (listWritten && !listOverwritten) ::unlinkat(folderFd.get(), listFile.constData(), 0);
    // A file that is no resource file (unreadable, or shorter than its
    // directory) gives no show at all rather than an empty one.
    if (!read) return fail();

    m_extractFailed = false;
    if (!writeLinesInside(folderFd.get(), "archiv.txt", archiveLinesOf(pages))) {
        m_extractFailed = true;
        return false;
    }
    m_archiveLines = archiveLinesOf(pages);
    return true;
}

bool Extraction::extractEntries(int davFd, qint64 fileSize, int folderFd, std::vector<PageEntry>& pages,
                                QStringList& extractedNames) {
    bool whole = false;
    const std::vector<DirectoryRecord> records = readDirectory(davFd, &whole);
    if (!whole) return false;
    const std::unique_ptr<char[]> buffer(new char[copyBlockSize]);
    qint64 dataEnd = directoryAreaSize; // stored contents never overlap, so no byte is written twice
    for (const DirectoryRecord& r : records) {
        const std::string name = trimmed(r.name);
        if (name.empty() || name == "0") continue;
        if (r.malformed || !isSafeEntryName(name) || lowerCase(name) == "averz.stm") continue;
        const bool title = isTitlePicture(name);
        if (!title &&
            (r.size < 0 || r.offset < dataEnd || r.offset > fileSize || r.size > fileSize - r.offset))
            continue;

        const QString displayName = fromBytes(name);
        addToList(displayName);
        const std::string parameters = trimmed(r.parameters);
        const bool page = isPage(name, parameters);
        if (page) pages.push_back({displayName, fromBytes(parameters)});
        if (title) continue;

        dataEnd = r.offset + r.size;
        m_extractFailed = false;
        const QByteArray diskName = displayName.toUtf8();
        FileDescriptor out(createInside(folderFd, diskName));
        if (out.get() < 0) {
            m_extractFailed = true;
            continue;
        }
        extractedNames << displayName;
        qint64 left = r.size;
        qint64 at = r.offset;
        bool ok = true;
        while (ok && left > 0) {
            const auto block = static_cast<std::size_t>(std::min<qint64>(left, copyBlockSize));
            ok = readAt(davFd, buffer.get(), block, at) == static_cast<qint64>(block) &&
                 writeAll(out.get(), buffer.get(), block);
            left -= static_cast<qint64>(block);
            at += static_cast<qint64>(block);
        }
        if (!ok) {
            // An I/O error ends the extraction; a half-written file is not left
            // behind as if it were the show's.
            out.reset();
            ::unlinkat(folderFd, diskName.constData(), 0);
            extractedNames.removeLast();
            if (page) pages.pop_back();
            if (m_view.clearList) m_view.clearList();
            return true;
        }
    }
    return true;
}

} // namespace pack
