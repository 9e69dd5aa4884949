// The .dav directory and the extraction: the input gives up to 15 directory
// records and the data area behind the directory; the rest of the directory
// is end records. The show is extracted into a temporary folder, and the
// target fails when anything appears outside it or when the check and the
// extraction disagree about the directory.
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

QByteArray resourceFileOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const std::size_t wanted = data[0] % 16;
    const std::size_t records = std::min(wanted, (size - 1) / pack::recordSize);
    static const std::vector<unsigned char> ends = pack::encodeDirectory({});
    std::vector<unsigned char> area = ends;
    std::memcpy(area.data(), data + 1, records * pack::recordSize);
    QByteArray bytes(reinterpret_cast<const char*>(area.data()), static_cast<qsizetype>(area.size()));
    const std::size_t used = 1 + records * pack::recordSize;
    bytes.append(reinterpret_cast<const char*>(data + used), static_cast<qsizetype>(size - used));
    return bytes;
}

[[noreturn]] void fail(const char* what, const QString& path) {
    std::fprintf(stderr, "%s: %s\n", what, path.toLocal8Bit().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir root;
    const QString start = root.filePath(QStringLiteral("start"));
    const QString show = root.filePath(QStringLiteral("SHOW"));
    QDir(show).removeRecursively();
    QDir().mkpath(start);
    const QString dav = start + QStringLiteral("/show.dav");
    {
        QFile f(dav);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(resourceFileOf(data, size));
    }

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
