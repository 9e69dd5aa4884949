#include "numbers/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace quadrix {
namespace {

// std::to_chars never looks at the locale (printf would, once Qt has set it).
QString formatted(double v, std::chars_format format, int precision) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, format, precision);
    if (result.ec != std::errc()) return QStringLiteral("0");
    return QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString NumberText(double v, int decimalPlaces) {
    const int places = decimalPlaces < 0 ? 0 : (decimalPlaces > 14 ? 14 : decimalPlaces);
    if (std::isfinite(v) && std::fabs(v) >= 1e36) {
        // "1.00E+40": the exponent with its sign and at least two digits, as fixed notation would read.
        QString text = formatted(v, std::chars_format::scientific, places).toUpper();
        return text;
    }
    if (!std::isfinite(v))
        return std::isnan(v) ? QStringLiteral("NAN")
                             : (v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    return formatted(v, std::chars_format::fixed, places);
}

bool isNumberLiteral(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    int digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == n;
}

// For a literal out of the range of double: whether it is too large (rather
// than too small, which reads as 0). Its decimal magnitude is far from 0
// either way, so a rough estimate decides.
bool beyondOne(const QString& literal) {
    qsizetype i = literal.startsWith(u'+') || literal.startsWith(u'-') ? 1 : 0;
    long long integerDigits = 0;
    long long zerosAfterPoint = 0;
    bool seenPoint = false;
    bool significant = false;
    for (; i < literal.size() && literal[i] != u'e' && literal[i] != u'E'; ++i) {
        const QChar c = literal[i];
        if (c == u'.') {
            seenPoint = true;
        } else if (!seenPoint) {
            significant = significant || c != u'0';
            if (significant) ++integerDigits;
        } else if (!significant) {
            if (c == u'0')
                ++zerosAfterPoint;
            else
                significant = true;
        }
    }
    // The exponent saturates far beyond any digit count a text can hold, so
    // the sum below cannot overflow however many digits the exponent has.
    constexpr long long exponentLimit = 1'000'000'000'000'000;
    long long exponent = 0;
    bool negativeExponent = false;
    if (i < literal.size()) ++i; // the "e"
    if (i < literal.size() && (literal[i] == u'+' || literal[i] == u'-'))
        negativeExponent = literal[i++] == u'-';
    for (; i < literal.size(); ++i)
        exponent = std::min(exponentLimit, exponent * 10 + (literal[i].unicode() - u'0'));
    if (negativeExponent) exponent = -exponent;
    const long long magnitude = (integerDigits > 0 ? integerDigits : -zerosAfterPoint) + exponent;
    return significant && magnitude > 0;
}

bool readNumber(const QString& text, double* value) {
    *value = 0.0;
    if (!isNumberLiteral(text)) return false;
    std::string bytes = text.toStdString();
    if (!bytes.empty() && bytes[0] == '+') bytes.erase(0, 1);
    double v = 0.0;
    const auto result = std::from_chars(bytes.data(), bytes.data() + bytes.size(), v);
    if (result.ec == std::errc::result_out_of_range) {
        if (beyondOne(text)) return false; // no usable number
        v = 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    *value = v;
    return true;
}

QString CompactNumber(const QString& numberText) {
    QString t = numberText;
    t.remove(u' ');
    if (t.startsWith(u'+')) t.remove(0, 1);
    if (!isNumberLiteral(t)) return {};
    // Zeros are stripped only from a plain decimal: in "1.0E10" they belong to the exponent.
    if (t.contains(u'.') && !t.contains(u'e', Qt::CaseInsensitive)) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t;
}

QString SubstituteVariables(const QString& text, const expression::VariableTable& variables) {
    std::array<QString, 26> values;
    for (int i = 0; i < 26; ++i)
        values[i] = CompactNumber(formatted(variables.get(i + 1), std::chars_format::fixed, 16));
    // One pass gives what A..Z in turn would: no value text contains a letter.
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            out += values[u - u'A'];
        else if (u >= u'a' && u <= u'z')
            out += values[u - u'a'];
        else
            out += c;
    }
    return out;
}

} // namespace quadrix
