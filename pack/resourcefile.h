#pragma once
// The .dav resource file: a fixed directory of 234-byte records followed by
// the stored contents of the entries. Standard library only; names and
// parameters are kept as their Windows-1252 bytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

inline constexpr std::int64_t directoryAreaSize = 672224; // 3001 x 224, as the format has always had it
inline constexpr int recordSize = 234;
inline constexpr int wholeRecords = static_cast<int>(directoryAreaSize / recordSize); // 2872
inline constexpr int maxNameLength = 32;
inline constexpr int maxParameterLength = 184;
inline constexpr std::int64_t titlePlaceholderSize = 224;
inline constexpr std::int64_t maxResourceFileSize = 0x7FFFFFFF; // readers seek with 32 bits
inline constexpr std::size_t copyBlockSize = 262144;

// One directory record as stored. `name` and `parameters` are the bytes up to
// their length fields; `malformed` marks a record whose length fields exceed
// their fields (the bytes are then cut to the field).
struct DirectoryRecord {
    std::string name;
    std::string parameters;
    std::int64_t size = 0;
    std::int64_t offset = 0;
    bool malformed = false;
};

// The record that fills the directory after the last entry: "0", "0", 0, 0.
DirectoryRecord endRecord();

// Writes `record` into 234 bytes; names and parameters longer than their fields are cut.
void encodeRecord(const DirectoryRecord& record, unsigned char* out);
DirectoryRecord decodeRecord(const unsigned char* in);

// The whole 672224-byte directory area: the entries, then end records (the
// last, cut one included). Entries beyond the whole records are left out.
std::vector<unsigned char> encodeDirectory(const std::vector<DirectoryRecord>& entries);
// The whole records that lie completely inside `area` (at most 2872).
std::vector<DirectoryRecord> decodeDirectory(const unsigned char* area, std::size_t length);

// The 224 bytes stored in place of a title picture: 0xE0, then 223 times "1".
std::string titlePlaceholder();

// Both lower-case and trim the name and look for substrings anywhere in it.
bool isVideoName(std::string_view name);
bool isTitlePicture(std::string_view name);
// Title pictures that are not videos are stored as the placeholder.
inline bool storedAsPlaceholder(std::string_view name) {
    return isTitlePicture(name) && !isVideoName(name);
}

// Trims blanks and control characters at both ends, as the readers do.
std::string trimmed(std::string_view text);
// ASCII lower case (the only case the format defines).
std::string lowerCase(std::string_view text);
// The extension from the last "." on, lower case ("" without one).
std::string lowerExtension(std::string_view name);

// A trimmed name that may become a file of the extraction folder: 1..32
// bytes, no "/", "\", ":", "..", no control character or NUL, not "." and not
// one of the unassigned 1252 bytes. No ";" either: archiv.txt splits its
// lines there, so such a page would be read back as another name.
bool isSafeEntryName(std::string_view name);

// A record's name as stored may be extracted: the trimmed name is safe, the
// stored bytes hold no control character even at their ends (a name is never
// made safe by cutting parts away), and it is not the program's "averz.stm".
bool isSafeStoredName(std::string_view storedName);

// Whether a record is an entry at all: its trimmed name is neither empty nor "0".
bool isEntryRecord(const DirectoryRecord& record);

// What the checks of a resource file found first. `directory`: the directory
// itself is unsound (nothing in it can be trusted); `entries`: the directory is
// sound but some entries are lost (cut off or with a name that is refused).
enum class DamageKind { none, unreadable, directory, entries };
struct Damage {
    DamageKind kind = DamageKind::none;
    std::string reason; // German, UTF-8, without the file name; empty for none
};

// Checks a directory read from a file of `fileSize` bytes, of which
// `areaLength` bytes of the directory area could be read.
Damage checkDirectory(const unsigned char* area, std::size_t areaLength, std::int64_t fileSize);

// What the writer stores: an entry's name and parameters (1252 bytes) and
// where its contents come from. Placeholders need no source.
struct PackEntry {
    std::string name;
    std::string parameters;
    std::filesystem::path source;
    std::int64_t size = 0; // bytes to store; the placeholder size for title pictures
};

// Writes a resource file of `entries` to `out` (through a temporary file
// beside it that replaces `out` only when everything was written). On failure
// `error` says why and `out` is untouched.
bool writeResourceFile(const std::filesystem::path& out, const std::vector<PackEntry>& entries,
                       std::string& error);

} // namespace pack
