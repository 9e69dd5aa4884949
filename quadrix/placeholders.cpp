// FillPlaceholders: values into the texts of pauses, formula texts and text commands.

#include "numbers/numbertext.h"
#include "quadrix/scriptrunner.h"
#include "quadrix/textcase.h"

namespace quadrix {
namespace {

constexpr char16_t kAcute = u'\u00B4';

QString valuePlaceholder(const Session& session, const QString& inner) {
    if (asciiUpper(inner).contains(QStringLiteral("FUNTEX"))) {
        const QString name = asciiLower(inner.trimmed());
        if (name == QStringLiteral("funtex1")) return session.state.funtex1;
        if (name == QStringLiteral("funtex2")) return session.state.funtex2;
        return inner;
    }
    const QString compact = CompactNumber(SubstituteVariables(inner, session.variables));
    if (compact.isEmpty() || !compact.contains(u'.')) return compact; // a whole value shows as 5, not 5.00
    double value = 0.0;
    readNumber(compact, &value);
    return NumberText(value, session.state.decimalPlaces);
}

QString coordinate(double v, int decimalPlaces) {
    return CompactNumber(NumberText(v, decimalPlaces));
}

// [A] or {A}: nullopt-like empty name when the text names no point.
bool pointPlaceholder(const Session& session, const QString& inner, bool space, QString* out) {
    if (inner.isEmpty() || !isAsciiLetter(inner[0])) return false;
    const QChar letter = inner[0];
    const int dp = session.state.decimalPlaces;
    QString name = letter;
    if (inner.endsWith(QChar(kAcute))) name = asciiLower(name) + QChar(kAcute); // vector notation
    if (space) {
        const SpacePoint p = session.state.points.space(letter);
        *out = name + u'(' + coordinate(p.x, dp) + u'/' + coordinate(p.y, dp) + u'/' + coordinate(p.z, dp) +
               u')';
    } else {
        const PlanePoint p = session.state.points.plane(letter);
        *out = name + u'(' + coordinate(p.x, dp) + u'/' + coordinate(p.y, dp) + u')';
    }
    return true;
}

// One pass over one kind of brackets; false when a point placeholder named no point.
template <typename Replace> bool replaceBracketed(QString& text, QChar open, QChar close, Replace replace) {
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0) return true;
        const qsizetype end = text.indexOf(close, start + 1);
        if (end < 0) return true; // an unclosed bracket stays and ends the pass
        QString replacement;
        if (!replace(text.mid(start + 1, end - start - 1), &replacement)) return false;
        text.replace(start, end - start + 1, replacement);
        from = start + replacement.size(); // inserted text is not searched again
    }
}

} // namespace

QString FillPlaceholders(Session& session, const QString& text) {
    QString out = text;
    replaceBracketed(out, u'<', u'>', [&](const QString& inner, QString* r) {
        *r = valuePlaceholder(session, inner);
        return true;
    });
    const auto plane = [&](const QString& inner, QString* r) {
        return pointPlaceholder(session, inner, false, r);
    };
    const auto space = [&](const QString& inner, QString* r) {
        return pointPlaceholder(session, inner, true, r);
    };
    if (!replaceBracketed(out, u'[', u']', plane) || !replaceBracketed(out, u'{', u'}', space))
        ErrorReport(session);
    return out;
}

} // namespace quadrix
