#pragma once
// The result lines a command writes below its own line. Each starts with four
// blanks and carries an "=", which is how later passes recognise them.

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace quadrix {

struct Session;

// "    z = 4.77": a number with the session's decimals.
QString ResultLine(QChar variable, double value, int decimalPlaces);
// "    z = 12": a whole number without decimals.
QString ResultLineInteger(QChar variable, long long value);
// "    = S(3.94,3.64)" or "    = S(1.00,2.00,3.00)".
QString ResultLinePoint(QChar name, std::initializer_list<double> coordinates, int decimalPlaces);
// "    = TEXT" (the text form, as QUA writes its solutions).
QString ResultLineText(const QString& text);
// "    " + text, for the forms a command states itself ("y = 0.44 * x + 1.89").
QString ResultLineRaw(const QString& text);

// Inserts the lines at line + 1, line + 2, ... in order.
void insertResultLines(Session& session, int line, const QStringList& lines);

} // namespace quadrix
