// archiv.txt with the show's section files: the input holds archiv.txt,
// script.txt, search.txt and titel.txt, separated by NUL bytes. Every page
// line goes through the rules built on it, and every page's sections are cut.
#include "fuzzapp.h"
#include "runner/showarchive.h"
#include "runner/showcontent.h"
#include "system/cp1252.h"
#include "system/textfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ensureApplication();
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    const auto part = [&](int i) {
        return i < parts.size() ? QString::fromStdString(platform::cp1252ToUtf8(parts[i].toStdString()))
                                : QString();
    };
    runner::ShowContent content;
    content.archive.load(platform::splitLines(part(0)));
    content.scriptText = part(1);
    content.searchText = part(2);
    content.titleText = part(3);
    const int pages = std::min(content.archive.pageCount(), 200);
    for (int i = 0; i < pages; ++i) {
        const QString params = content.archive.pageParams(i);
        const QStringList fields = runner::parameterFields(params);
        (void)runner::parseArchiveLine(content.archive.pageName(i) + QStringLiteral("; ") + params);
        (void)runner::hasKeyword(params, QStringLiteral("gc"));
        (void)runner::subtitleOf(params);
        (void)runner::pageTransition(params);
        (void)runner::titleStyle(fields);
        for (const QString& f : fields)
            (void)runner::fieldInteger(f);
        (void)content.scriptSection(i + 1);
        (void)content.searchSection(i + 1);
        (void)runner::titleLines(content.titleText, content.archive.pageName(i).toLower());
    }
    return 0;
}
