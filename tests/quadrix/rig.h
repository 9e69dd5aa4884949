#pragma once
// A whole QUADRIX session for tests: own state and variables, a 1024 x 768
// work area, scripted dialogs and keys, and a small dispatcher with a few
// commands that show how the evaluator treats command lines.

#include "quadrix/resultline.h"
#include "support/quadrixsession.h"

#include <QTextStream>

#include <ostream>
#include <stdexcept>
#include <vector>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& lines, std::ostream* os) {
    *os << "{\n";
    for (const QString& l : lines)
        *os << "  \"" << l.toStdString() << "\"\n";
    *os << "}";
}

namespace quadrixtest {

// SUM(a,b): z = a + b of two numbers, ErrorReport otherwise; THR throws;
// KTX keeps its line text; LIN writes "y = 2 * x + 1"; PNT writes "= S(1,2)".
// SUM, THR, KTX, LIN and PNT are step-mode names; SCR runs only in a script.
class FakeDispatcher : public quadrix::Dispatcher {
public:
    std::vector<quadrix::CommandCall> calls;
    void dispatch(const quadrix::CommandCall& call, quadrix::Session& s) override;
    bool isStepModeName(const QString& name) const override {
        return QStringLiteral(",SUM,THR,KTX,LIN,PNT,").contains(name);
    }
};

struct Rig : headless::QuadrixSession {
    FakeDispatcher dispatcher; // in place of the real one
    QString echoed;
    QTextStream echo{&echoed};

    Rig();
    void setText(const QStringList& lines) { area.richEdit1.setLines(lines); }
    QStringList lines() const { return area.richEdit1.lines(); }
    // The echo lines ("message: ...", "ask: ...") written so far.
    QStringList echoLines() const { return echoed.split(u'\n', Qt::SkipEmptyParts); }
};

} // namespace quadrixtest
