/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points. One table covers the
 * bytes 0x80 to 0x9F and is indexed in one direction and searched in the other, so both directions
 * agree. Malformed or unmappable input does not stop a conversion; it yields the replacement
 * character.
 */
#include "system/cp1252.h"

#include <array>

namespace platform {
namespace {

// 0x80..0x9F differ from Latin-1; everything else is the code point itself.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The lead byte carries the top bits and each further byte six more: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

char32_t cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

int codePointToCp1252(char32_t cp) {
    // Code points 0x80 to 0x9F are not passed through but looked up: 0x81 is in the table and
    // gives byte 0x81, while 0x80 is not and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // A guess with a quarter to spare, 125 for 100 bytes, since bytes from 0x80 up need two or
    // three; the string grows if that is too little.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes)
        appendUtf8(out, cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(std::string_view in, char replacement) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        // Number of continuation bytes the lead byte announces; its remaining low bits start the
        // code point.
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            // A continuation byte without a lead, or an invalid lead, costs one replacement and
            // one byte.
            out += replacement;
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= in.size()) {
                ok = false;
                break;
            }
            const auto cont = static_cast<unsigned char>(in[i + k]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC, which then maps to byte
            // 0x80.
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out += replacement;
            // Only the lead is skipped, so the byte that broke the sequence is read afresh: E2 41
            // gives the replacement and then "A".
            ++i;
            continue;
        }
        i += 1 + extra;
        const int byte = codePointToCp1252(cp);
        // A well-formed character outside 1252 gives one replacement, however many bytes it had.
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

} // namespace platform
