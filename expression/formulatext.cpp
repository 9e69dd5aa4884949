#include "expression/formulatext.h"

#include <cstring>

namespace expression {

namespace {

constexpr std::string_view kPiText = "3.14159265358979";
constexpr std::string_view kMinusOpen = "((0-1)*";
constexpr std::string_view kPlusOpen = "((0+1)*";

struct Writer {
    char* out;
    std::size_t capacity;
    std::size_t length = 0;

    void put(char c) {
        if (length < capacity) out[length++] = c;
    }
    void put(std::string_view s) {
        for (char c : s)
            put(c);
    }
};

// Each replacement is made in one left-to-right pass that never rescans the
// text it has written, so a replacement that contains the searched text
// cannot loop. There is no placeholder character either, so a character 1
// already in the formula stays a bad character instead of turning into a
// replacement text.
std::size_t replacePi(std::string_view in, char* out, std::size_t capacity) {
    Writer w{out, capacity};
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == 'P' && i + 1 < in.size() && in[i + 1] == 'I') {
            w.put(kPiText);
            ++i;
        } else {
            w.put(in[i]);
        }
    }
    return w.length;
}

// "(-" and "(+" in one pass: neither replacement text contains or forms the
// other searched text, so this equals replacing all "(-" and then all "(+".
std::size_t replaceOpenSigns(std::string_view in, char* out, std::size_t capacity) {
    Writer w{out, capacity};
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '(' && i + 1 < in.size() && (in[i + 1] == '-' || in[i + 1] == '+')) {
            w.put(in[i + 1] == '-' ? kMinusOpen : kPlusOpen);
            ++i;
        } else {
            w.put(in[i]);
        }
    }
    return w.length;
}

// Whether `first` followed by a character that `second` accepts occurs.
template <typename Predicate> bool contains(const char* text, std::size_t n, char first, Predicate second) {
    const char* end = text + n;
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, first, end - p))); ++p)
        if (p + 1 < end && second(p[1])) return true;
    return false;
}

} // namespace

void FormulaText::prepare(std::string_view formula) {
    // Blanks out (only character 32), then a..z upper-cased; other bytes,
    // umlauts included, stay as they are. The two replacements run only when
    // they have something to replace; neither creates work for the other.
    std::size_t n = 0;
    for (char c : formula) {
        if (c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        m_text[n++] = c;
        if (n == kCapacity) break;
    }
    const bool hasPi = contains(m_text, n, 'P', [](char next) { return next == 'I'; });
    const bool hasOpenSign = contains(m_text, n, '(', [](char next) { return next == '-' || next == '+'; });
    if (hasPi) {
        n = replacePi({m_text, n}, m_scratch, kCapacity);
        std::memcpy(m_text, m_scratch, n);
    }
    if (hasOpenSign) {
        n = replaceOpenSigns({m_text, n}, m_scratch, kCapacity);
        std::memcpy(m_text, m_scratch, n);
    }

    // A leading sign: "-" becomes a multiplication by -1, "+" is dropped.
    if (n > 0 && m_text[0] == '-') {
        constexpr std::string_view kLeadingMinus = "(-1)*";
        Writer w{m_scratch, kCapacity};
        w.put(kLeadingMinus);
        w.put(std::string_view(m_text + 1, n - 1));
        n = w.length;
        std::memcpy(m_text, m_scratch, n);
    } else if (n > 0 && m_text[0] == '+') {
        std::memmove(m_text, m_text + 1, n - 1);
        --n;
    }

    m_length = n < kMaxFormulaLength ? n : kMaxFormulaLength;
}

} // namespace expression
