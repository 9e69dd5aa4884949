// The .dav directory and the extraction: the input gives up to 15 directory
// records and the data area behind the directory; the rest of the directory
// is end records (written as a hole in a file in memory, for speed). The show is extracted into a temporary
// folder, and the target fails when anything appears outside it or when the check and the extraction disagree
// about the directory.
#include "pack/extraction.h"
#include "pack/packer.h"
#include "pack/resourcefile.h"
#include "system/scripteddialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the show: the input's records, then the rest of the directory area
// as end records, then the data area. With bit 4 of the first byte clear the
// end records are zero bytes (an empty name ends the directory too), left as
// a hole in the file, so only the records and the data are written.
bool writeResourceFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (size == 0) return true;
    const std::size_t records = std::min<std::size_t>(data[0] % 16, (size - 1) / pack::recordSize);
    const std::size_t used = 1 + records * pack::recordSize;
    const char* recordBytes = reinterpret_cast<const char*>(data + 1);
    if ((data[0] & 0x10) != 0) {
        static const std::vector<unsigned char> ends = pack::encodeDirectory({});
        f.write(recordBytes, static_cast<qint64>(records * pack::recordSize));
        f.write(reinterpret_cast<const char*>(ends.data()) + records * pack::recordSize,
                static_cast<qint64>(ends.size() - records * pack::recordSize));
    } else {
        f.write(recordBytes, static_cast<qint64>(records * pack::recordSize));
        if (!f.resize(pack::directoryAreaSize) || !f.seek(pack::directoryAreaSize)) return false;
    }
    f.write(reinterpret_cast<const char*>(data + used), static_cast<qint64>(size - used));
    return true;
}

// A folder in memory where there is one: the show is written for every input.
QString temporaryBase() {
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

[[noreturn]] void fail(const char* what, const QString& path) {
    std::fprintf(stderr, "%s: %s\n", what, path.toLocal8Bit().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir root(temporaryBase() + QStringLiteral("/lumashow-fuzz-XXXXXX"));
    const QString start = root.filePath(QStringLiteral("start"));
    const QString show = root.filePath(QStringLiteral("SHOW"));
    QDir(show).removeRecursively();
    QDir().mkpath(start);
    const QString dav = start + QStringLiteral("/show.dav");
    if (!writeResourceFile(dav, data, size)) std::abort();

    const pack::ResourceFileCheck check = pack::checkResourceFile(dav);
    pack::ResourceFileCheck listed;
    (void)pack::listEntries(dav, listed);
    if (listed.kind != check.kind) fail("list and check disagree", dav);

    platform::ScriptedDialogs dialogs;
    pack::Extraction extraction(dialogs);
    const bool ok = extraction.extractResourceFile(dav, show);
    if (extraction.damage().kind != check.kind) fail("extraction and check disagree", dav);
    if (!check.directorySound() && ok) fail("an unsound directory was extracted", dav);

    // Nothing but start/show.dav and plain files directly inside SHOW.
    QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo info(p);
        if (p == start || p == dav || p == show) continue;
        if (info.absolutePath() != show) fail("written outside the extraction folder", p);
        if (info.isSymLink() || !info.isFile()) fail("not a plain file", p);
    }
    return 0;
}
