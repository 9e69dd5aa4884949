/*
 * Prepares typed text for drawing and finds the picture line it goes on and where that line
 * starts.
 */
#include "quadrix/textoutput.h"

#include "quadrix/textcase.h"

#include <QRegularExpression>

namespace quadrix {
namespace {

QString singleBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return text.replace(blanks, QStringLiteral(" "));
}

} // namespace

QString freeText(const QString& item) {
    QString text = asciiLower(item);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'"') continue;
        // The underscore becomes a blank further down, so a"bc ends as a Bc.
        text[i] = u'_';
        if (i + 1 < text.size()) text[i + 1] = asciiUpper(QString(text[i + 1]))[0];
    }
    text.replace(u'_', u' ');
    return singleBlanks(text);
}

QString labelText(const QString& item) {
    QString text = asciiLower(item);
    text.replace(u'_', u' ');
    return text;
}

QPoint textLinePosition(int line, int width, int height) {
    return QPoint(width / 46 + 10, (height / 26) * line - 2);
}

int textLineNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 25 ? n : 1;
}

} // namespace quadrix
