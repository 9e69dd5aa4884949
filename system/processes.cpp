/*
 * Finds desktop tools on PATH, starts programs detached and later asks them to end with SIGTERM.
 * startTrackedProcess passes a successful start to registerStartedProcess, which notes pid,
 * program and kernel start time in one registry; terminateByExeName walks that registry and
 * signals no pid outside it. The chosen volume program sits in a global, so volumeProgram returns
 * an empty string until chooseVolumeProgram has run.
 */
#include "system/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <map>

namespace platform {
namespace {
QString g_volumeProgram;

// The order is a preference: firstOnPath stops at the first name it finds, so pavucontrol wins
// over kmix when both are installed.
const char* const volumePrograms[] = {"pavucontrol", "pavucontrol-qt", "gnome-volume-control", "kmix"};
const char* const calculatorPrograms[] = {"gnome-calculator", "kcalc",     "galculator",
                                          "qalculate-gtk",    "mate-calc", "xcalc"};

QString firstOnPath(const char* const* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(names[i]));
        if (!found.isEmpty()) return found;
    }
    return {};
}

// A process we started: its program and the kernel's start time, so that a
// pid the system has since given to another process is never signalled.
struct StartedProcess {
    QString program;
    QByteArray startTime;
};
std::map<qint64, StartedProcess>& startedProcesses() {
    static std::map<qint64, StartedProcess> registry;
    return registry;
}

QByteArray processStartTime(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // Field 22 (starttime), counted after the closing parenthesis of the name.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return {};
    // The name may itself hold spaces and parentheses, so splitting starts just past the last ")
    // ". fields[0] is then field 3, which puts field 22 at index 19.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

} // namespace

QString osVersionText() {
    return QStringLiteral(" SystemId. = 0,  VersionsNr. = 0.0 ");
}
bool isVersion5() {
    return osVersionText().contains(QLatin1Char('5'));
}

QString chooseVolumeProgram() {
    g_volumeProgram = firstOnPath(volumePrograms, std::size(volumePrograms));
    if (g_volumeProgram.isEmpty())
        g_volumeProgram = isVersion5() ? QStringLiteral("sndvol32.exe") : QStringLiteral("sndvol.exe");
    return g_volumeProgram;
}

QString volumeProgram() {
    return g_volumeProgram;
}

QString chooseCalculatorProgram() {
    const QString found = firstOnPath(calculatorPrograms, std::size(calculatorPrograms));
    return found.isEmpty() ? QStringLiteral("calc.exe") : found;
}

// The tools are looked up again and compared as full paths, so the fallback name calc.exe ends as
// FileNotFound.
StartResult startDesktopTool(const QString& program) {
    QStringList known;
    for (const char* n : volumePrograms)
        known << QStandardPaths::findExecutable(QString::fromLatin1(n));
    for (const char* n : calculatorPrograms)
        known << QStandardPaths::findExecutable(QString::fromLatin1(n));
    known.removeAll(QString());
    if (program.isEmpty() || !known.contains(program)) return StartResult::FileNotFound;
    return startTrackedProcess({program}, QDir::homePath());
}

StartResult startTrackedProcess(const QStringList& command, const QString& folder) {
    qint64 pid = 0;
    // command must not be empty: its first word is the program.
    if (!QProcess::startDetached(command[0], command.mid(1), folder, &pid)) return StartResult::NoProgram;
    registerStartedProcess(pid, command[0]);
    return StartResult::Started;
}
void registerStartedProcess(qint64 pid, const QString& program) {
    if (pid <= 0) return;
    // A reused pid overwrites its old entry. If the process has already ended, the start time is
    // empty and the next terminateByExeName drops the entry.
    startedProcesses()[pid] = {program, processStartTime(pid)};
}

bool terminateByExeName(const QString& exeName) {
    if (exeName.isEmpty()) return false;
    const QString wanted = exeName.toUpper();
    bool result = false;
    auto& registry = startedProcesses();
    for (auto it = registry.begin(); it != registry.end();) {
        const qint64 pid = it->first;
        const StartedProcess& p = it->second;
        if (p.startTime.isEmpty() || processStartTime(pid) != p.startTime) {
            it = registry.erase(it); // ended, or the pid belongs to someone else now
            continue;
        }
        // The bare file name is compared without regard to case, the full path exactly:
        // /usr/bin/kcalc is matched by "KCALC" but not by "/usr/bin/KCALC".
        const bool matches = QFileInfo(p.program).fileName().toUpper() == wanted || p.program == exeName;
        if (matches) {
            // Each match overwrites result, so the last one decides. A signalled entry is
            // forgotten; one that could not be signalled stays for another try.
            result = ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
            if (result) {
                it = registry.erase(it);
                continue;
            }
        }
        ++it;
    }
    return result;
}

bool windowExists(const QString&) {
    return false;
}
bool terminateByWindowClass(const QString&, int) {
    return false;
}

} // namespace platform
