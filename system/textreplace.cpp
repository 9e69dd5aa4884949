/*
 * Replaces text in one pass, copying the stretches between matches and the replacements into a new
 * string; `text` is assigned only after at least one match, so without one it stays untouched.
 */
#include "system/textreplace.h"

namespace platform {

int replaceAll(QString& text, const QString& search, const QString& replacement, bool ignoreCase) {
    if (text.isEmpty() || search.isEmpty() || replacement.isEmpty()) return 0;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    int count = 0;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(search, 0, cs); at >= 0; at = text.indexOf(search, from, cs)) {
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        from = at + search.size();
        ++count;
    }
    if (count == 0) return 0;
    out += QStringView(text).mid(from);
    text = out;
    return count;
}

} // namespace platform
