#pragma once
// The working copy of a formula: the text the parser reads after blanks are
// removed, letters upper-cased, PI written out and leading signs rewritten.
// It lives in a fixed buffer, so preparing it never allocates.

#include <cstddef>
#include <string_view>

namespace expression {

// The parser reads at most this many characters of the prepared text.
constexpr std::size_t kMaxFormulaLength = 159;

class FormulaText {
public:
    // Prepares `formula` (Windows-1252 bytes) in place of the previous text.
    void prepare(std::string_view formula);

    std::string_view text() const { return {m_text, m_length}; }

private:
    // Room for the intermediate texts. Every step only grows the text except
    // for dropping one leading "+", so cutting an intermediate text at this
    // size cannot change its first kMaxFormulaLength characters.
    static constexpr std::size_t kCapacity = 256;

    char m_text[kCapacity];
    char m_scratch[kCapacity];
    std::size_t m_length = 0;
};

} // namespace expression
