/*
 * Builds the indented text lines in which commands report their results, and inserts them in order
 * below the command's line.
 */
#include "quadrix/resultline.h"

#include "numbers/numbertext.h"
#include "quadrix/session.h"

namespace quadrix {
namespace {
const QString kIndent = QStringLiteral("    ");
}

QString ResultLine(QChar variable, double value, int decimalPlaces) {
    return kIndent + variable + QStringLiteral(" = ") + NumberText(value, decimalPlaces);
}

QString ResultLineInteger(QChar variable, long long value) {
    return kIndent + variable + QStringLiteral(" = ") + QString::number(value);
}

QString ResultLinePoint(QChar name, std::initializer_list<double> coordinates, int decimalPlaces) {
    QStringList parts;
    for (double c : coordinates)
        parts << NumberText(c, decimalPlaces);
    return kIndent + QStringLiteral("= ") + name + u'(' + parts.join(u',') + u')';
}

QString ResultLineText(const QString& text) {
    return kIndent + QStringLiteral("= ") + text;
}

// Adds no "=" of its own; the text must carry one for later passes to recognise the line.
QString ResultLineRaw(const QString& text) {
    return kIndent + text;
}

void insertResultLines(Session& session, int line, const QStringList& lines) {
    // Advancing after each insertion keeps the list's order; inserting repeatedly at line + 1
    // would reverse it.
    int at = line + 1;
    for (const QString& l : lines)
        session.text().insertLine(at++, l);
}

} // namespace quadrix
