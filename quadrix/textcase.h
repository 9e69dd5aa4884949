#pragma once
// Case changes of the language: ASCII letters only, so that a text keeps its
// length and its umlauts (character positions in a line stay comparable).

#include <QString>

namespace quadrix {

inline bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

inline QString asciiUpper(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return text;
}

inline QString asciiLower(QString text) {
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return text;
}

} // namespace quadrix
