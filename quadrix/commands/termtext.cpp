/*
 * Readies the text of a term for evaluation and finds the operators at parenthesis depth 0, so
 * that a caller can split the term and recurse into its pieces. The scans compare single
 * characters and skip no blanks, so a term goes through prepareTerm first.
 */
#include "quadrix/commands/termtext.h"

#include "system/textfile.h"

namespace quadrix::terms {

QString prepareTerm(const QString& term) {
    QString t;
    t.reserve(term.size() + 8);
    for (QChar c : term)
        if (!c.isSpace()) t += c;
    // Only the first factor takes the sign: "-A+B" becomes "(0-1)*A+B". The inserted text holds
    // neither "(-" nor "(+", so the replacements below leave it alone.
    if (t.startsWith(u'+'))
        t = QStringLiteral("(0+1)*") + t.mid(1);
    else if (t.startsWith(u'-'))
        t = QStringLiteral("(0-1)*") + t.mid(1);
    t.replace(QStringLiteral("(-"), QStringLiteral("((0-1)*"));
    t.replace(QStringLiteral("(+"), QStringLiteral("((0+1)*"));
    return t;
}

QStringList splitOutside(const QString& term, QChar op) {
    QStringList pieces;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < term.size(); ++i) {
        const QChar c = term.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == op && depth == 0) {
            pieces << term.mid(start, i - start);
            start = i + 1;
        }
    }
    // The text after the last op is added even when empty: "A+" gives "A" and "", and the empty
    // piece is no point name.
    pieces << term.mid(start);
    return pieces;
}

qsizetype rightmostOutside(const QString& term, QChar op) {
    int depth = 0;
    qsizetype found = -1;
    for (qsizetype i = 0; i < term.size(); ++i) {
        const QChar c = term.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == op && depth == 0)
            found = i;
    }
    return found;
}

// Only the two ends are looked at, so "(A)+(B)" passes too. Callers must have ruled out operators
// outside parentheses before they strip the ends.
bool isParenthesised(const QString& term) {
    return term.size() >= 2 && term.startsWith(u'(') && term.endsWith(u')');
}

bool isPointName(const QString& term) {
    if (term.size() != 1) return false;
    const char16_t c = term.at(0).toUpper().unicode();
    return c >= u'A' && c <= u'Z';
}

expression::EvalResult evaluateReal(const QString& formula, const expression::VariableTable& variables) {
    const QByteArray bytes = platform::toCp1252(formula);
    return expression::Evaluate(std::string_view(bytes.constData(), std::size_t(bytes.size())), variables);
}

} // namespace quadrix::terms
