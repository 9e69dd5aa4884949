#pragma once
// Builds .dav files byte by byte for the tests, including broken ones.

#include "pack/resourcefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Readable test output for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace davtest {

struct RawEntry {
    std::string name;                                  // 1252 bytes
    std::string parameters;                            // 1252 bytes
    std::string data;                                  // stored contents, appended in order
    std::optional<std::int64_t> size = std::nullopt;   // default: data.size()
    std::optional<std::int64_t> offset = std::nullopt; // default: where the data lands
    int nameLengthByte = -1;                           // overrides the stored name length
};

// Directory (entries, then end records) followed by the data of every entry.
inline QByteArray buildDav(const std::vector<RawEntry>& entries) {
    std::vector<pack::DirectoryRecord> records;
    std::string data;
    std::int64_t at = pack::directoryAreaSize;
    for (const RawEntry& e : entries) {
        records.push_back({e.name, e.parameters, e.size.value_or(static_cast<std::int64_t>(e.data.size())),
                           e.offset.value_or(at), false});
        at += static_cast<std::int64_t>(e.data.size());
        data += e.data;
    }
    std::vector<unsigned char> area = pack::encodeDirectory(records);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].nameLengthByte >= 0)
            area[i * pack::recordSize] = static_cast<unsigned char>(entries[i].nameLengthByte);
    QByteArray out(reinterpret_cast<const char*>(area.data()), static_cast<qsizetype>(area.size()));
    out += QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    return out;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace davtest
