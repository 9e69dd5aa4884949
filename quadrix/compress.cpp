// The two passes that remove old result lines from the text: before a command
// runs in step mode (ClearOldResults) and for a script to run again (CompressResults).

#include "quadrix/lineevaluator.h"
#include "quadrix/textcase.h"

#include <array>

namespace quadrix {
namespace {

bool isCommandLine(const Session& session, const QString& text) {
    if (!session.dispatcher || text.size() < 3) return false;
    return session.dispatcher->isStepModeName(asciiUpper(text.left(3)));
}

QString collapseBlanks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!(c == u' ' && out.endsWith(u' '))) out += c;
    return out;
}

bool isEmptyLine(const QString& line) {
    return line.trimmed().isEmpty();
}

// The keywords of the statements the runner reads (within a line's first
// eight characters), and the text commands.
constexpr std::array<QLatin1String, 15> kStatements = {
    QLatin1String("select"),  QLatin1String("invar"),   QLatin1String("input2"),  QLatin1String("input3"),
    QLatin1String("intex1"),  QLatin1String("intex2"),  QLatin1String("pause"),   QLatin1String("setfun1"),
    QLatin1String("setfun2"), QLatin1String("setfun3"), QLatin1String("setfun4"), QLatin1String("setfun5"),
    QLatin1String("zufun0"),  QLatin1String("zufun1"),  QLatin1String("zufun2")};
constexpr std::array<QLatin1String, 4> kTextCommands = {QLatin1String("txt"), QLatin1String("tex"),
                                                        QLatin1String("txz"), QLatin1String("txv")};

// Lines of statements and text commands whose text may hold an "=" that is
// not a result. In any case, as the runner and the dispatcher read them:
// "TXV(2,r = <r>)" or "Pause(r = <r>)" must not vanish before they run.
bool holdsControlText(const QString& line) {
    for (const QLatin1String& k : kStatements)
        if (line.contains(k, Qt::CaseInsensitive)) return true;
    for (const QLatin1String& k : kTextCommands)
        if (line.contains(k, Qt::CaseInsensitive)) return true;
    return false;
}

// A line the runner reads as a statement (its keyword within the first eight
// characters) or the dispatcher as a text command: the teacher's own line,
// never a result, even when it holds an "=".
bool isStatementOrTextCommand(const QString& line) {
    const QString trimmed = line.trimmed();
    const QString k = asciiLower(trimmed.left(8));
    for (const QLatin1String& keyword : kStatements)
        if (k.contains(keyword)) return true;
    QString u = asciiUpper(trimmed);
    u.remove(u' ');
    u.remove(u'\t');
    if (u.startsWith(u'.')) u.remove(0, 1);
    for (const char* name : {"TXZ(", "TXV(", "TXT(", "TEX("})
        if (u.startsWith(QLatin1String(name))) return true;
    return false;
}

} // namespace

void ClearOldResults(Session& session, int n) {
    ScriptText& text = session.text();
    for (int i = n + 1; i < text.lineCount(); ++i) {
        QString t = text.line(i).trimmed();
        t.remove(u' ');
        t.remove(u'\t');
        if (t.startsWith(u'.')) break;
        if (t.isEmpty()) continue;
        // A statement or text command right below the command is the
        // teacher's own line, not a result: "pause(r = <r>)" or
        // "TXV(2, a = <a>)" must survive F1 with its text as typed.
        if (!isStatementOrTextCommand(text.line(i))) text.setLine(i, t.contains(u'=') ? QString() : t);
        if (isCommandLine(session, t)) break;
    }
    int i = n + 1;
    while (i < text.lineCount()) {
        const QString line = text.line(i);
        if (line.trimmed().startsWith(u'.')) break;
        if (isEmptyLine(line)) {
            if (i + 1 < text.lineCount() && isEmptyLine(text.line(i + 1))) {
                text.removeLine(i);
                continue;
            }
        } else if (isStatementOrTextCommand(line)) {
            QString t = line.trimmed();
            t.remove(u' ');
            t.remove(u'\t');
            if (isCommandLine(session, t)) break;
        } else {
            text.setLine(i, collapseBlanks(line));
            if (isCommandLine(session, text.line(i))) break;
        }
        ++i;
    }
}

void CompressResults(ScriptText& text, int startLine, bool stopAtEnd) {
    const int start = startLine < 0 ? 0 : startLine;
    for (int i = start; i < text.lineCount(); ++i) {
        QString t = text.line(i).trimmed();
        if (stopAtEnd && asciiLower(t) == QStringLiteral("end.")) break;
        if (t.isEmpty() || holdsControlText(t)) continue;
        if (t.startsWith(u'.')) {
            const qsizetype first = t.indexOf(u'=');
            const qsizetype second = first < 0 ? -1 : t.indexOf(u'=', first + 1);
            if (second >= 0) t.truncate(second); // ".n = n + 1 = 2.00" -> ".n = n + 1 "
            text.setLine(i, t);
        } else {
            text.setLine(i, t.contains(u'=') ? QString() : t);
        }
    }
    int i = start;
    while (i < text.lineCount()) {
        if (text.line(i) == QStringLiteral("end")) break;
        if (isEmptyLine(text.line(i)) && i + 1 < text.lineCount() && isEmptyLine(text.line(i + 1))) {
            text.removeLine(i);
            continue;
        }
        ++i;
    }
    text.setCaret(start, 0);
}

} // namespace quadrix
