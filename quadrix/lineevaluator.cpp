#include "quadrix/lineevaluator.h"

#include "expression/evaluate.h"
#include "numbers/numbertext.h"
#include "quadrix/textcase.h"
#include "system/textfile.h"

#include <QCursor>
#include <QGuiApplication>

namespace quadrix {
namespace {

// A value beyond the range of double fails like a bad formula and marks the error.
expression::EvalResult evaluate(Session& session, const QString& formula) {
    const QByteArray bytes = platform::toCp1252(formula);
    try {
        return expression::Evaluate(std::string_view(bytes.constData(), size_t(bytes.size())),
                                    session.variables);
    } catch (const expression::RangeOverflow&) {
        session.state.scriptErrorFlag = true;
        return {};
    }
}

// T cut before its second "=": the value an earlier evaluation appended goes.
QString withoutAppendedValue(const QString& callerText) {
    const qsizetype first = callerText.indexOf(u'=');
    if (first < 0) return callerText;
    const qsizetype second = callerText.indexOf(u'=', first + 1);
    if (second < 0) return callerText;
    return callerText.left(second).trimmed();
}

// The wait cursor while a command runs (only where there is a screen to show it).
class WaitCursor {
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_shown) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (m_shown) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

LineResult runCommand(Session& session, int n, const QString& current, const QString& blankFree,
                      const QString& normalised) {
    QuadrixState& st = session.state;
    st.keepLineText = false;
    if (!st.scriptRunning) ClearOldResults(session, n);

    CommandCall call;
    call.name = normalised.left(3);
    call.args = normalised.mid(4, normalised.size() - 5);
    // The stretch as typed: after the first "(" up to before the final ")".
    // For a command in the first column that is the fifth character on; an
    // indented TXZ in a loop, a leading "." or a blank before the "(" must
    // not move the text's line number into the text.
    QString typed = current;
    while (!typed.isEmpty() && typed.back().isSpace())
        typed.chop(1);
    const qsizetype open = typed.indexOf(u'(');
    call.argsOriginal =
        open >= 0 && typed.size() >= open + 2 ? typed.mid(open + 1, typed.size() - open - 2) : QString();
    call.line = n;
    const WaitCursor cursor;
    LineResult result = LineResult::Done;
    try {
        if (session.dispatcher) session.dispatcher->dispatch(call, session);
    } catch (...) {
        st.scriptErrorFlag = true;
        result = LineResult::CommandFailed;
    }
    session.text().setLine(n, st.keepLineText ? current : blankFree);
    return result;
}

LineResult definePoint(Session& session, const QString& normalised) {
    QuadrixState& st = session.state;
    if (!normalised.contains(u',') || !normalised.endsWith(u')')) {
        if (!st.scriptRunning) ErrorReport(session);
        return LineResult::PointMalformed;
    }
    const QChar letter = normalised[0];
    const qsizetype close = normalised.lastIndexOf(u')');
    const QString inner = SubstituteVariables(normalised.mid(2, close - 2), session.variables);
    QStringList parts = inner.split(u',');
    for (QString& p : parts)
        p = p.trimmed();
    if (parts.size() != 2 && parts.size() != 3) {
        if (!st.scriptRunning) ErrorReport(session);
        return LineResult::PointMalformed;
    }
    auto coordinate = [&](const QString& part) {
        const expression::EvalResult r = evaluate(session, part);
        return r.ok() ? r.value : 0.0;
    };
    if (parts.size() == 2) {
        st.spaceMode = false;
        const PlanePoint p{coordinate(parts[0]), coordinate(parts[1])};
        st.points.setPlane(letter, p);
        WorkArea& area = session.workArea;
        if (area.panel3Visible && area.drawPoint) area.drawPoint(letter, p.x, p.y);
    } else {
        st.spaceMode = true;
        st.points.setSpace(letter, {coordinate(parts[0]), coordinate(parts[1]), coordinate(parts[2])});
    }
    return LineResult::Done;
}

LineResult assignOrQuery(Session& session, int n, const QString& callerText, const QString& normalised) {
    QuadrixState& st = session.state;
    const qsizetype equals = normalised.indexOf(u'=');
    const QString left = equals < 0 ? normalised : normalised.left(equals);
    QString right = equals < 0 ? QString() : normalised.mid(equals + 1);
    const qsizetype further = right.indexOf(u'=');
    if (further >= 0) right = right.left(further);

    if (normalised.size() >= 2 && isAsciiLetter(normalised[0]) && normalised[1] == u'=' && !right.isEmpty()) {
        const expression::EvalResult r = evaluate(session, right);
        if (r.ok()) {
            session.variables.set(char(normalised[0].unicode()), r.value);
            if (!(isNumberLiteral(right) && r.status == expression::EvalStatus::Valid))
                session.text().setLine(n, asciiLower(callerText) + QStringLiteral(" = ") +
                                              NumberText(r.value, st.decimalPlaces));
            return LineResult::Done;
        }
        if (!st.scriptRunning) session.dialogs.message(QStringLiteral("Auswertungs-Fehler !"));
        return LineResult::FormulaFailed;
    }
    if (equals >= 0 && !left.isEmpty()) {
        const expression::EvalResult r = evaluate(session, left);
        if (r.ok()) {
            session.text().setLine(n, asciiLower(left) + QStringLiteral(" = ") +
                                          NumberText(r.value, st.decimalPlaces));
            return LineResult::Done;
        }
        if (!st.scriptRunning) session.dialogs.message(QStringLiteral(" Auswertungs-Fehler "));
        return LineResult::FormulaFailed;
    }
    // In a script such lines are labels, statements and text; in step mode nothing to evaluate.
    if (!st.scriptRunning) session.dialogs.message(QStringLiteral("Auswertungs-Fehler !"));
    return LineResult::Done;
}

} // namespace

QString CurrentLineText(const Session& session, int n) {
    QString line = session.text().line(n);
    const qsizetype comment = line.indexOf(QStringLiteral("//"));
    if (comment >= 0) line.truncate(comment);
    return line;
}

LineResult EvaluateLine(Session& session, int n, const QString& callerText) {
    const QString t = withoutAppendedValue(callerText);
    const QString current = CurrentLineText(session, n);
    QString blankFree = current;
    // A tab is a blank too: scripts written in a text editor are often indented with tabs.
    blankFree.remove(u' ');
    blankFree.remove(u'\t');
    QString u = asciiUpper(blankFree);
    if (u.isEmpty()) return LineResult::Done;

    // "= S(3.94,3.64)", a point result line, reads as the point definition.
    if (u.size() >= 3 && u[0] == u'=' && isAsciiLetter(u[1]) && u[2] == u'(') u.remove(0, 1);
    if (u.startsWith(u'.')) u.remove(0, 1);

    if (u.size() >= 5 && u[3] == u'(' && u.endsWith(u')'))
        return runCommand(session, n, current, blankFree, u);
    if (u.size() >= 2 && isAsciiLetter(u[0]) && u[1] == u'(') return definePoint(session, u);
    return assignOrQuery(session, n, t, u);
}

} // namespace quadrix
