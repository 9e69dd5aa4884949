#pragma once
// The work area's script text (RichEdit1): lines and a caret, nothing more.
// Every line and script operation reads and writes it; the show copies its
// scripts in and the results back out.

#include <QString>
#include <QStringList>

namespace quadrix {

class ScriptText {
public:
    ScriptText() = default;
    explicit ScriptText(const QStringList& lines) : m_lines(lines) {}

    // Whole text, lines split at CR LF, LF or CR; joined with LF.
    void setText(const QString& text);
    QString text() const;
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines);

    int lineCount() const { return int(m_lines.size()); }
    bool isValidLine(int index) const { return index >= 0 && index < lineCount(); }
    // An index outside the text reads as an empty line; writes there are ignored.
    QString line(int index) const;
    void setLine(int index, const QString& text);
    // Inserts before `index`; index == lineCount() appends. Out of range: ignored.
    void insertLine(int index, const QString& text);
    void removeLine(int index);
    // Whether any line contains `needle`.
    bool contains(const QString& needle, Qt::CaseSensitivity cs) const;
    // First line at or after `fromLine` that contains `needle` (case-sensitive), or -1.
    int findLine(const QString& needle, int fromLine) const;

    // The caret: a line and a column in it (the column is kept inside the line).
    int caretLine() const { return m_caretLine; }
    int caretColumn() const { return m_caretColumn; }
    void setCaret(int line, int column = 0);
    // Characters before the caret, counting one per line end.
    int caretPosition() const;

private:
    QStringList m_lines;
    int m_caretLine = 0;
    int m_caretColumn = 0;
};

} // namespace quadrix
