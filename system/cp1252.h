#pragma once
// Windows-1252, the single-byte code page of every show file, without Qt.

#include <string>
#include <string_view>

namespace platform {

// Every byte maps to one character; the five bytes 1252 leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
std::string cp1252ToUtf8(std::string_view bytes);

// Characters outside 1252 (and malformed UTF-8) become `replacement`.
std::string utf8ToCp1252(std::string_view utf8, char replacement = '?');

// One 1252 byte as a Unicode code point.
char32_t cp1252ToCodePoint(unsigned char byte);

// The 1252 byte of a code point, or -1 when 1252 has none.
int codePointToCp1252(char32_t codePoint);

} // namespace platform
