#include "scriptcheck.h"

#include "quadrix/scriptrunner.h"
#include "support/headlessapp.h"
#include "support/quadrixsession.h"
#include "system/keystate.h"

#include <QDeadlineTimer>
#include <QTextStream>

#include <map>

namespace scriptcheck {
namespace {

// Esc is held once the time is up: waits, pauses and the runner's own loop
// all end on it.
class DeadlineKeys : public platform::KeyState {
public:
    explicit DeadlineKeys(int milliseconds) : m_deadline(milliseconds) {}
    bool isDown(platform::PolledKey key) override { return key == platform::PolledKey::Esc && expired(); }
    bool pressedSincePoll(platform::PolledKey key) override { return isDown(key); }
    bool expired() const { return m_deadline.hasExpired(); }

private:
    QDeadlineTimer m_deadline;
};

QString reasonOf(const quadrix::LineReport& report) {
    switch (report.result) {
    case quadrix::LineResult::FormulaFailed:
        return QStringLiteral("Formel nicht auswertbar");
    case quadrix::LineResult::PointMalformed:
        return QStringLiteral("Punktangabe fehlerhaft");
    case quadrix::LineResult::CommandFailed:
        return QStringLiteral("Befehl mit Fehler abgebrochen");
    case quadrix::LineResult::Done:
        break;
    }
    return report.setErrorFlag ? QStringLiteral("Fehlerflag gesetzt") : QString();
}

// Which file line each line of the script text came from (-1: a result line
// the run wrote). Commands insert and remove result lines below the line they
// run on; when the count changes, the lines that stayed equal above and below
// the change keep their origin, and the changed stretch is matched from its top.
class LineOrigins {
public:
    LineOrigins(const QStringList& lines, std::vector<int> origins)
        : m_lines(lines), m_origins(std::move(origins)) {}

    // After every evaluated line: the text as it stands now.
    void track(const QStringList& now) {
        if (now.size() != m_lines.size()) follow(now);
        m_lines = now;
    }
    int originOf(int index) const {
        return index >= 0 && index < int(m_origins.size()) ? m_origins[size_t(index)] : -1;
    }

private:
    void follow(const QStringList& now) {
        const qsizetype oldCount = m_lines.size(), newCount = now.size();
        qsizetype top = 0;
        while (top < oldCount && top < newCount && m_lines[top] == now[top])
            ++top;
        qsizetype bottom = 0;
        while (bottom < oldCount - top && bottom < newCount - top &&
               m_lines[oldCount - 1 - bottom] == now[newCount - 1 - bottom])
            ++bottom;
        std::vector<int> origins(size_t(newCount), -1);
        for (qsizetype k = 0; k < top; ++k)
            origins[size_t(k)] = m_origins[size_t(k)];
        for (qsizetype k = 0; k < bottom; ++k)
            origins[size_t(newCount - 1 - k)] = m_origins[size_t(oldCount - 1 - k)];
        // The changed stretch: the line the command ran on stays at its top.
        const qsizetype oldMiddle = oldCount - top - bottom, newMiddle = newCount - top - bottom;
        if (oldMiddle > 0 && newMiddle > 0) origins[size_t(top)] = m_origins[size_t(top)];
        m_origins = std::move(origins);
    }

    QStringList m_lines;
    std::vector<int> m_origins;
};

} // namespace

ScriptCheck checkScript(const QStringList& fileLines, const CheckOptions& options) {
    headless::guiApplication();
    QStringList lines;
    std::vector<int> origins;
    for (qsizetype k = 0; k < fileLines.size(); ++k) {
        const QString line = options.trimAndDropEmpty ? fileLines[k].trimmed() : fileLines[k];
        if (options.trimAndDropEmpty && line.isEmpty()) continue;
        lines << line;
        origins.push_back(int(k));
    }

    headless::QuadrixSession rig(headless::QuadrixSessionOptions{.screenWidth = options.screenWidth,
                                                                 .screenHeight = options.screenHeight});
    rig.dialogs.echoTo(options.messages);
    rig.surface();
    DeadlineKeys keys(options.maxMilliseconds);
    quadrix::Session session{rig.state, rig.variables, rig.area,       rig.dialogs,
                             keys,      rig.boxes,     &rig.dispatcher};
    rig.area.richEdit1.setLines(lines);
    rig.area.richEdit1.setCaret(0, 0);

    ScriptCheck check;
    std::map<int, FailedLine> failed; // by file line, the first reason found
    LineOrigins origin(lines, origins);
    long long evaluated = 0;
    quadrix::ScriptRunner runner(session);
    runner.setLineObserver([&](const quadrix::LineReport& report) {
        origin.track(rig.area.richEdit1.lines());
        const QString reason = reasonOf(report);
        const int from = reason.isEmpty() ? -1 : origin.originOf(report.line);
        if (from >= 0 && !failed.count(from)) {
            QString text = fileLines[from].trimmed();
            text.replace(u'\t', u' ');
            failed[from] = {from + 1, text, reason};
        }
        if (++evaluated >= options.maxEvaluatedLines || keys.expired()) {
            check.stoppedAtLimit = true;
            return false;
        }
        return true;
    });
    check.endedWithError = runner.RunScript();
    if (keys.expired()) check.stoppedAtLimit = true;
    for (auto& [line, failure] : failed)
        check.failures.push_back(std::move(failure));
    return check;
}

} // namespace scriptcheck
