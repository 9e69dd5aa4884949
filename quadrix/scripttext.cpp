/*
 * Keeps the script as separate lines, split on the way in and joined on the way out, together with
 * a caret. Loading new lines puts the caret at the start, but inserting or removing a line does
 * not move it.
 */
#include "quadrix/scripttext.h"

#include "system/textfile.h"

#include <algorithm>

namespace quadrix {

void ScriptText::setText(const QString& text) {
    setLines(platform::splitLines(text));
}

QString ScriptText::text() const {
    return m_lines.join(u'\n');
}

void ScriptText::setLines(const QStringList& lines) {
    m_lines = lines;
    setCaret(0, 0);
}

QString ScriptText::line(int index) const {
    return isValidLine(index) ? m_lines[index] : QString();
}

void ScriptText::setLine(int index, const QString& text) {
    if (isValidLine(index)) m_lines[index] = text;
}

void ScriptText::insertLine(int index, const QString& text) {
    if (index >= 0 && index <= lineCount()) m_lines.insert(index, text);
}

void ScriptText::removeLine(int index) {
    if (isValidLine(index)) m_lines.removeAt(index);
}

bool ScriptText::contains(const QString& needle, Qt::CaseSensitivity cs) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const QString& l) { return l.contains(needle, cs); });
}

int ScriptText::findLine(const QString& needle, int fromLine) const {
    for (int i = std::max(fromLine, 0); i < lineCount(); ++i)
        if (m_lines[i].contains(needle, Qt::CaseSensitive)) return i;
    return -1;
}

void ScriptText::setCaret(int line, int column) {
    // The line is limited first, because the column may go no further than that line's length. In
    // an empty text both become 0.
    m_caretLine = std::clamp(line, 0, std::max(lineCount() - 1, 0));
    m_caretColumn = std::clamp(column, 0, int(this->line(m_caretLine).size()));
}

int ScriptText::caretPosition() const {
    int position = 0;
    for (int i = 0; i < m_caretLine && i < lineCount(); ++i)
        position += int(m_lines[i].size()) + 1;
    return position + m_caretColumn;
}

} // namespace quadrix
