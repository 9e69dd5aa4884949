/*
 * Translates between the bytes of a .dav and DirectoryRecord, judges names and directories, and
 * writes complete files. A .dav is a directory area of fixed size followed by the entries' data,
 * and each record holds a size and an offset counted from the start of the file. Writing computes
 * the records first, encodes them as one area and then copies the data in the same order, so
 * recorded sizes and written bytes must agree. Checking goes the other way: decodeRecord clips and
 * marks bad lengths, and checkDirectory turns marks, order and ranges into one verdict.
 */
#include "pack/resourcefile.h"

#include "system/cp1252.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

namespace pack {
namespace {

// Lowest byte first, whatever the machine's own order: 258 becomes 02 01 and six zero bytes. The
// shifts work on the unsigned value, so negative numbers are stored bit for bit.
void putLittleEndian(std::int64_t value, unsigned char* out) {
    const auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A set top bit in the last byte gives a negative number; checkDirectory refuses such sizes and
// offsets.
std::int64_t getLittleEndian(const unsigned char* in) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return static_cast<std::int64_t>(v);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

// encodeDirectory fills the slots behind the last entry with this record. Its name "0" is what
// isEntryRecord recognises.
DirectoryRecord endRecord() {
    return DirectoryRecord{"0", "0", 0, 0, false};
}

// Layout: name length at byte 0, name from 1, parameter length at 33, parameters from 34, size at
// 218 and offset at 226, eight bytes each. Longer texts are cut without notice, so lengths have to
// be checked beforehand.
void encodeRecord(const DirectoryRecord& record, unsigned char* out) {
    // encodeDirectory reuses one buffer, so without this the bytes behind a short text would still
    // be those of the previous record.
    std::memset(out, 0, recordSize);
    const std::size_t nameLength = std::min<std::size_t>(record.name.size(), maxNameLength);
    const std::size_t parameterLength = std::min<std::size_t>(record.parameters.size(), maxParameterLength);
    out[0] = static_cast<unsigned char>(nameLength);
    std::memcpy(out + 1, record.name.data(), nameLength);
    out[33] = static_cast<unsigned char>(parameterLength);
    std::memcpy(out + 34, record.parameters.data(), parameterLength);
    putLittleEndian(record.size, out + 218);
    putLittleEndian(record.offset, out + 226);
}

DirectoryRecord decodeRecord(const unsigned char* in) {
    DirectoryRecord r;
    const std::size_t nameLength = in[0];
    const std::size_t parameterLength = in[33];
    // A length byte can say up to 255. The excess is noted here and the texts are clipped below,
    // so no read leaves its field and the record can still be reported.
    r.malformed = nameLength > maxNameLength || parameterLength > maxParameterLength;
    r.name.assign(reinterpret_cast<const char*>(in + 1), std::min<std::size_t>(nameLength, maxNameLength));
    r.parameters.assign(reinterpret_cast<const char*>(in + 34),
                        std::min<std::size_t>(parameterLength, maxParameterLength));
    r.size = getLittleEndian(in + 218);
    r.offset = getLittleEndian(in + 226);
    return r;
}

std::vector<unsigned char> encodeDirectory(const std::vector<DirectoryRecord>& entries) {
    std::vector<unsigned char> area(directoryAreaSize);
    unsigned char record[recordSize];
    const DirectoryRecord end = endRecord();
    // Entries come first, then end records up to the edge of the area. Entries beyond the last
    // slot would be dropped silently, which is why writeResourceFile limits their number.
    for (std::int64_t at = 0, index = 0; at < directoryAreaSize; at += recordSize, ++index) {
        const bool isEntry = index < static_cast<std::int64_t>(entries.size());
        encodeRecord(isEntry ? entries[index] : end, record);
        // The last slot may be shorter than a record; copying only what fits keeps the write
        // inside the vector.
        const std::int64_t room = std::min<std::int64_t>(recordSize, directoryAreaSize - at);
        std::memcpy(area.data() + at, record, static_cast<std::size_t>(room));
    }
    return area;
}

std::vector<DirectoryRecord> decodeDirectory(const unsigned char* area, std::size_t length) {
    std::vector<DirectoryRecord> records;
    const std::size_t usable = std::min<std::size_t>(length, directoryAreaSize);
    records.reserve(usable / recordSize); // every show holds the whole 2872 records
    // A partial record at the end is left out. A short buffer thus gives fewer records and no
    // error, so checkDirectory tests the length itself.
    for (std::size_t at = 0; at + recordSize <= usable; at += recordSize)
        records.push_back(decodeRecord(area + at));
    return records;
}

// The length must be exactly titlePlaceholderSize, because writeResourceFile computes sizes and
// offsets from that constant.
std::string titlePlaceholder() {
    std::string p(titlePlaceholderSize, '1');
    p[0] = static_cast<char>(0xE0);
    return p;
}

std::string trimmed(std::string_view text) {
    // Blank is any byte up to 0x20, NUL and control characters included. Without the cast, umlauts
    // would count as blank where char is signed, since their bytes are negative there.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Changes A to Z only: an "Ä" in 1252 stays as it is, unlike with QString::toLower.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The result includes the dot and starts at the last one: "Bild.alt.JPG" gives ".jpg", a name
// without a dot an empty string.
std::string lowerExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : lowerCase(name.substr(dot));
}

// The extension may stand anywhere in the name, so "film.mp4.txt" counts as well.
bool isVideoName(std::string_view name) {
    const std::string n = lowerCase(trimmed(name));
    for (std::string_view ext : {".avi", ".wmv", ".mpg", ".mp4", ".mov", ".flv"})
        if (contains(n, ext)) return true;
    return false;
}

// Both parts are needed: "Titel1.JPG" qualifies, "titel.png" does not.
bool isTitlePicture(std::string_view name) {
    const std::string n = lowerCase(trimmed(name));
    return contains(n, ".jpg") && (contains(n, "titel") || contains(n, "backgraph"));
}

bool isSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(maxNameLength)) return false;
    // Two dots are refused anywhere, not just as a path step: "a..b.jpg" fails too.
    if (name == "." || contains(name, "..")) return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Separators and the colon could make the name point to another folder or drive, and a
        // semicolon would end the name early in a line of archiv.txt.
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == ';') return false;
        // These five bytes have no character assigned in Windows-1252.
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
    }
    return true;
}

bool isSafeStoredName(std::string_view storedName) {
    // Looks at the raw name, because trimmed() drops control characters at the ends: a line feed
    // before "a.jpg" would otherwise go unnoticed.
    for (char ch : storedName) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != ' ') || c == 0x7F) return false;
    }
    const std::string name = trimmed(storedName);
    // "averz.stm" is reserved, in any letter case, for the file that holds the start folder's
    // path.
    return isSafeEntryName(name) && lowerCase(name) != "averz.stm";
}

// An empty or blank name ends the directory just as "0" does, so a zero-filled slot is no entry.
bool isEntryRecord(const DirectoryRecord& record) {
    const std::string name = trimmed(record.name);
    return !name.empty() && name != "0";
}

namespace {

// A name as it may appear in a message: control characters become "?".
std::string shownName(std::string_view bytes) {
    std::string text(bytes);
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "x" + string.
    std::string shown(1, '"');
    shown += platform::cp1252ToUtf8(text);
    shown += '"';
    return shown;
}

// Messages count from 1: index 0 is "Eintrag 1".
std::string entryText(std::size_t index, const DirectoryRecord& record) {
    std::string entry = "Eintrag ";
    entry += std::to_string(index + 1);
    entry += " (";
    entry += shownName(trimmed(record.name));
    entry += ')';
    return entry;
}

} // namespace

// A fault of the directory returns at once. A lost entry is only remembered while the loop goes
// on, because a directory fault in a later record outweighs it.
Damage checkDirectory(const unsigned char* area, std::size_t areaLength, std::int64_t fileSize) {
    if (areaLength < static_cast<std::size_t>(directoryAreaSize) || fileSize < directoryAreaSize)
        return {DamageKind::directory,
                "Sie endet nach " +
                    std::to_string(std::min<std::int64_t>(fileSize, static_cast<std::int64_t>(areaLength))) +
                    " Bytes, vor dem Ende ihres Verzeichnisses (" + std::to_string(directoryAreaSize) +
                    " Bytes)."};
    const std::vector<DirectoryRecord> records = decodeDirectory(area, areaLength);
    Damage lost; // the first lost entry, reported when the directory itself is sound
    // First byte an entry may occupy. After 100 bytes at directoryAreaSize, the next entry may
    // start at directoryAreaSize + 100 or later; gaps are accepted, overlaps are not.
    std::int64_t dataEnd = directoryAreaSize;
    std::size_t firstEnd = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DirectoryRecord& r = records[i];
        // The lengths are read from the raw area, since decodeRecord has already clipped the
        // texts.
        if (r.malformed)
            return {DamageKind::directory,
                    "Eintrag " + std::to_string(i + 1) + " hat eine Namenslänge von " +
                        std::to_string(area[i * recordSize]) + " und eine Parameterlänge von " +
                        std::to_string(area[i * recordSize + 33]) + " (erlaubt sind höchstens " +
                        std::to_string(maxNameLength) + " und " + std::to_string(maxParameterLength) + ")."};
        if (!isEntryRecord(r)) {
            firstEnd = std::min(firstEnd, i);
            continue;
        }
        // Entries in slots 1 and 2, an end in slot 3 and an entry in slot 4: firstEnd is 2 when i
        // is 3, and Eintrag 4 is reported as following Eintrag 3.
        if (firstEnd < i)
            return {DamageKind::directory, entryText(i, r) +
                                               " folgt auf das Ende des Verzeichnisses (Eintrag " +
                                               std::to_string(firstEnd + 1) + ")."};
        // This check and the next make size at least 0 and offset at least directoryAreaSize; the
        // subtractions further down rely on both to stay in range.
        if (r.size < 0)
            return {DamageKind::directory,
                    entryText(i, r) + " hat die unmögliche Größe " + std::to_string(r.size) + "."};
        if (r.offset < dataEnd)
            return {
                DamageKind::directory,
                entryText(i, r) + " beginnt bei Byte " + std::to_string(r.offset) +
                    (r.offset < directoryAreaSize ? ", im Verzeichnis." : ", im Inhalt des Eintrags davor.")};
        // Compares with the room behind the offset, because offset + size could overflow. An entry
        // of 50 bytes that starts 40 bytes before the end is lost; an empty one exactly at the end
        // passes.
        if (r.offset > fileSize || r.size > fileSize - r.offset) {
            if (lost.kind == DamageKind::none) {
                // Here the end of the entry does not fit the type, so the message gives no number
                // for it.
                const bool huge = r.size > std::numeric_limits<std::int64_t>::max() - r.offset;
                lost = {DamageKind::entries,
                        "Sie ist nach Byte " + std::to_string(fileSize) + " abgeschnitten; " +
                            entryText(i, r) +
                            (huge ? " reicht weit darüber hinaus."
                                  : " reicht bis Byte " + std::to_string(r.offset + r.size) + ".")};
            }
        } else if (!isSafeStoredName(r.name) && lost.kind == DamageKind::none) {
            // Such a name costs this one entry; the directory still counts as sound.
            lost = {DamageKind::entries, entryText(i, r) + " hat einen Namen, der nicht entpackt wird."};
        }
        // Advances for lost entries too, so that an overlap with them is still found. The sum is
        // capped at the type's maximum instead of overflowing.
        dataEnd = r.size > std::numeric_limits<std::int64_t>::max() - r.offset
                      ? std::numeric_limits<std::int64_t>::max()
                      : r.offset + r.size;
    }
    return lost;
}

// Relies on the sizes the caller measured. Counts and sizes are refused before the temporary file
// is created, and `error` is set only when the result is false.
bool writeResourceFile(const std::filesystem::path& out, const std::vector<PackEntry>& entries,
                       std::string& error) {
    if (entries.size() > static_cast<std::size_t>(wholeRecords)) {
        error = "Zu viele Einträge für eine DAV-Datei.";
        return false;
    }
    std::vector<DirectoryRecord> records;
    std::int64_t offset = directoryAreaSize;
    for (const PackEntry& e : entries) {
        // Must choose as the copy loop below does, or the offsets of later entries would not match
        // their data.
        const std::int64_t size = storedAsPlaceholder(e.name) ? titlePlaceholderSize : e.size;
        // offset stays within the maximum, so this subtraction cannot overflow, while offset +
        // size could.
        if (size < 0 || size > maxResourceFileSize - offset) {
            error = "Die DAV-Datei würde größer als 2147483647 Bytes (2 GiB − 1).";
            return false;
        }
        records.push_back({e.name, e.parameters, size, offset, false});
        offset += size;
    }

    // The temporary file lies beside `out`, so the final rename stays in one folder. A leftover of
    // that name is truncated.
    std::filesystem::path temporary = out;
    temporary += ".part";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    // Closes first, as some platforms do not delete an open file. An error from remove() is
    // dropped so that the real cause is reported.
    auto fail = [&](const std::string& why) {
        file.close();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = why;
        return false;
    };
    // Messages name the file the teacher asked for, not the passing one.
    if (!file) return fail("Die Datei \"" + out.string() + "\" kann nicht angelegt werden.");
    const std::vector<unsigned char> area = encodeDirectory(records);
    file.write(reinterpret_cast<const char*>(area.data()), static_cast<std::streamsize>(area.size()));

    const std::unique_ptr<char[]> buffer(new char[copyBlockSize]);
    const std::string placeholder = titlePlaceholder();
    // A failed write ends the loop through the state of the stream; the test after flush() reports
    // it.
    for (std::size_t i = 0; i < entries.size() && file; ++i) {
        if (storedAsPlaceholder(entries[i].name)) {
            file.write(placeholder.data(), static_cast<std::streamsize>(placeholder.size()));
            continue;
        }
        std::ifstream in(entries[i].source, std::ios::binary);
        if (!in) return fail("Die Datei \"" + entries[i].source.string() + "\" kann nicht gelesen werden.");
        std::int64_t left = records[i].size;
        while (left > 0) {
            const auto block = static_cast<std::streamsize>(std::min<std::int64_t>(left, copyBlockSize));
            in.read(buffer.get(), block);
            // A short read means the file shrank or became unreadable. Going on would put the next
            // entry's data before its recorded offset.
            if (in.gcount() != block)
                return fail("Die Datei \"" + entries[i].source.string() +
                            "\" hat sich beim Packen geändert.");
            file.write(buffer.get(), block);
            left -= block;
        }
        // A file that grew after it was measured would not match its record.
        if (in.peek() != std::char_traits<char>::eof())
            return fail("Die Datei \"" + entries[i].source.string() + "\" hat sich beim Packen geändert.");
    }
    // Pushes out what is still buffered before the state is tested, so a full disk shows up before
    // the rename.
    file.flush();
    if (!file) return fail("Die Datei \"" + out.string() + "\" kann nicht geschrieben werden.");
    file.close();
    std::error_code ec;
    // Until this step an older file at `out` is untouched, whatever failed before. The error_code
    // overload reports failure without throwing.
    std::filesystem::rename(temporary, out, ec);
    if (ec) return fail("Die Datei \"" + out.string() + "\" kann nicht angelegt werden.");
    return true;
}

} // namespace pack
