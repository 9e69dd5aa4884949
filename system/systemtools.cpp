/*
 * Opens documents, starts desktop tools, ends them again, and looks after the private temporary
 * folder. A document first passes a file and a type check; its MIME type then leads to a desktop
 * entry whose Exec line becomes the command. startTracked runs that command and enters it in a
 * registry, which terminateByExeName later searches. Two file-level strings keep the last
 * temporary folder and volume program, so tempFolder and volumeProgram return empty text until
 * getTempFolder and chooseVolumeProgram have run.
 */
#include "system/systemtools.h"

#include "system/trustedpath.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
// Rewritten on each getTempFolder call, and emptied when the folder is refused, so an earlier path
// does not outlive a failed check.
QString g_tempFolder;
QString g_volumeProgram;

constexpr int shellFileNotFound = 2;
constexpr int shellRefused = 5;
constexpr int shellNoAssociation = 31;
constexpr int shellStarted = 42;

// The order is the order of preference, because firstOnPath stops at the first hit.
// startDesktopTool accepts only programs from these two lists, so a name added here becomes
// startable as well as choosable.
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
// Keyed by pid, so registering a pid again overwrites the older entry.
std::map<qint64, StartedProcess>& startedProcesses() {
    static std::map<qint64, StartedProcess> registry;
    return registry;
}

// Empty when the process is gone or its stat file cannot be read; terminateByExeName then drops
// the entry instead of signalling the pid.
QByteArray processStartTime(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    // The program name in field 2 may itself contain spaces and parentheses, so only the last
    // closing parenthesis marks its end.
    const QByteArray line = stat.readAll();
    // Field 22 (starttime), counted after the closing parenthesis of the name.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return {};
    // Skipping the parenthesis and the space puts field 3 at index 0, hence field 22 at index 19.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

// A type derived from a listed one counts too, so the list need not name every subtype.
bool inheritsAny(const QMimeType& type, const QStringList& names) {
    for (const QString& n : names)
        if (type.name() == n || type.inherits(n)) return true;
    return false;
}

// Compares names only and ignores inheritance on purpose: shell scripts, for one, derive from
// text/plain and would otherwise pass as documents.
bool isDocumentType(const QMimeType& type) {
    const QString n = type.name();
    static const QStringList exact = {QStringLiteral("text/plain"),
                                      QStringLiteral("text/rtf"),
                                      QStringLiteral("application/rtf"),
                                      QStringLiteral("application/pdf"),
                                      QStringLiteral("application/msword"),
                                      QStringLiteral("text/csv"),
                                      QStringLiteral("application/postscript")};
    static const QStringList prefixes = {QStringLiteral("image/"),
                                         QStringLiteral("audio/"),
                                         QStringLiteral("video/"),
                                         QStringLiteral("application/vnd.ms-"),
                                         QStringLiteral("application/vnd.openxmlformats-officedocument."),
                                         QStringLiteral("application/vnd.oasis.opendocument.")};
    if (exact.contains(n)) return true;
    for (const QString& p : prefixes)
        if (n.startsWith(p)) return true;
    return false;
}

// Splits a desktop entry's Exec value into words (double quotes, backslash
// escapes) and puts the file in place of its field codes.
QStringList execArguments(const QString& exec, const QString& file) {
    QStringList words;
    QString word;
    // hasWord is kept apart from the word's text so that "" yields an empty argument while a run
    // of spaces yields none.
    bool inQuotes = false, hasWord = false, usedFile = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Tested before quotes and spaces, so an escaped quote or space joins the word without
        // ending it or toggling inQuotes. A backslash at the very end is kept as an ordinary
        // character.
        if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
            word += exec[++i];
            hasWord = true;
        } else if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            hasWord = true;
        } else if (c == QLatin1Char(' ') && !inQuotes) {
            if (hasWord) words << word;
            word.clear();
            hasWord = false;
        } else {
            word += c;
            hasWord = true;
        }
    }
    if (hasWord) words << word;
    // Field codes are filled in only after splitting, so a path with spaces stays one argument:
    // viewer -t "My File" %f with /a/b c.pdf gives viewer, -t, My File and /a/b c.pdf.
    QStringList out;
    for (const QString& w : words) {
        if (w == QStringLiteral("%f") || w == QStringLiteral("%F")) {
            out << file;
            usedFile = true;
        } else if (w == QStringLiteral("%u") || w == QStringLiteral("%U")) {
            out << QUrl::fromLocalFile(file).toString();
            usedFile = true;
        } else if (w.size() == 2 && w[0] == QLatin1Char('%')) {
            continue; // %i, %c, %k and the deprecated codes
        } else {
            QString plain = w;
            plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
            out << plain;
        }
    }
    // An Exec value without a file code still has to receive the document, so it goes last: viewer
    // -n becomes viewer -n followed by the file.
    if (!usedFile && !out.isEmpty()) out << file;
    return out;
}

// The desktop entry xdg-mime names as the default for the file's type.
QString defaultDesktopEntry(const QString& file) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return {};
    const QString mime = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mime});
    // The caller blocks here for up to five seconds. A query that hangs is killed and given one
    // more second to end before the QProcess object is destroyed.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // Only a bare entry name is accepted; a slash could lead the lookup out of the applications
    // folders.
    if (entry.isEmpty() || entry.contains(QLatin1Char('/'))) return {};
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
}

// The Exec words of the file's default program; empty when none is known or
// the program needs a terminal.
QStringList associatedCommand(const QString& file) {
    const QString entry = defaultDesktopEntry(file);
    if (entry.isEmpty()) return {};
    QFile f(entry);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString exec;
    // Other groups, such as those for extra actions, may carry their own Exec lines; only keys of
    // the main group count.
    bool inMainGroup = false, terminal = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        } else if (inMainGroup && line.startsWith(QStringLiteral("Exec="))) {
            exec = line.mid(5);
        } else if (inMainGroup && line.startsWith(QStringLiteral("Terminal="))) {
            terminal = line.mid(9).trimmed() == QStringLiteral("true");
        }
    }
    if (exec.isEmpty() || terminal) return {};
    QStringList words = execArguments(exec, file);
    if (words.isEmpty()) return {};
    // The full path replaces the bare name, so the start uses exactly the program found here and
    // the registry stores a path. A program that is no longer installed counts as no association.
    const QString program = QStandardPaths::findExecutable(words[0]);
    if (program.isEmpty()) return {};
    words[0] = program;
    return words;
}

// Needs a non-empty command whose first word is the program. The pid is registered right after the
// start, so the start time read belongs to the new process.
int startTracked(const QStringList& command, const QString& folder) {
    qint64 pid = 0;
    if (!QProcess::startDetached(command[0], command.mid(1), folder, &pid)) return shellNoAssociation;
    registerStartedProcess(pid, command[0]);
    return shellStarted;
}
} // namespace

// `from` marks the end of the last match in the unchanged original, and the result grows in a
// separate string. For "aXbX" with X replaced by XX, matches at 1 and 3 give "aXXbXX" and the
// count 2.
int replaceAll(QString& text, const QString& search, const QString& replacement, bool ignoreCase, QChar) {
    if (text.isEmpty() || search.isEmpty() || replacement.isEmpty()) return 0;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    int count = 0;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(search, 0, cs); at >= 0; at = text.indexOf(search, from, cs)) {
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        from = at + search.size();
        ++count;
    }
    if (count == 0) return 0;
    out += QStringView(text).mid(from);
    text = out;
    return count;
}

bool ensurePrivateFolder(const QString& path) {
    if (!isTrustedPath(path)) return false; // parents that another user could swap
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat looks at the entry itself, so a link is seen as a link and refused below.
    if (::lstat(native.constData(), &st) != 0) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
        // mkpath makes only the parents; the last folder is made by mkdir, which gives it its
        // narrow mode from the start and fails if something has appeared there meanwhile.
        if (::mkdir(native.constData(), 0700) != 0) return false;
        if (::lstat(native.constData(), &st) != 0) return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != ::getuid()) return false;
    // Any group or other bit triggers the change: 0755 & 0077 is 0055, so the mode is set to 0700,
    // while a folder already at 0700 is left as it is.
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
    return true;
}

// Reads the environment and checks the folder anew on each call, creating it if needed. A relative
// XDG_CACHE_HOME is ignored in favour of the default.
QString getTempFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME").trimmed();
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = QDir::cleanPath(base + QStringLiteral("/lumashow"));
    g_tempFolder = ensurePrivateFolder(folder) ? folder : QString();
    return g_tempFolder;
}

// Also refreshes the stored folder through getTempFolder. A refused folder stays empty, as
// replaceAll does nothing to empty text.
QString getLongTempFolder() {
    QString t = getTempFolder();
    replaceAll(t, QStringLiteral("DOKUME~1"), QStringLiteral("Dokumente und Einstellungen"), true);
    replaceAll(t, QStringLiteral("LOKALE~1"), QStringLiteral("Lokale Einstellungen"), true);
    return t;
}

QString tempFolder() {
    return g_tempFolder;
}

void emptyFolder(const QString& folder) {
    QString f = folder;
    // With a trailing separator the link test below would look at the link's target instead of the
    // link. The size test keeps a lone "/" from becoming empty.
    if (f.size() > 1 && (f.endsWith(QLatin1Char('\\')) || f.endsWith(QLatin1Char('/')))) f.chop(1);
    if (f.isEmpty() || QFileInfo(f).isSymLink()) return;
    const QDir dir(f);
    // Hidden and System are needed so that dot files and special files such as sockets are listed
    // too.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) continue; // real folders and links to folders stay, as sub-folders do
        if (e.fileName() == QStringLiteral("worte.txt")) continue;
        QFile::remove(e.filePath()); // a link is removed itself, never its target
    }
}

bool hasAttribute(const QString& fileName, int attributeBits) {
    // Only the folder (0x10) and plain-file (0x20) bits have a meaning here.
    const QFileInfo info(fileName);
    if (!info.exists()) return false;
    const int bits = info.isDir() ? 0x10 : 0x20;
    // Every requested bit must be present. As just one bit is ever set, asking for 0x30 is always
    // false, and asking for 0 is true for anything that exists.
    return (bits & attributeBits) == attributeBits;
}

QString osVersionText() {
    return QStringLiteral(" SystemId. = 0,  VersionsNr. = 0.0 ");
}
// The fixed text holds no digit but 0, so chooseVolumeProgram falls back to sndvol.exe.
bool isVersion5() {
    return osVersionText().contains(QLatin1Char('5'));
}

// The fallback name is for callers that show or store it; startDesktopTool knows only full paths
// found on PATH and answers it with 2.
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

// The name must denote a document type, while the content only must not be runnable, so
// unrecognised content is no obstacle. A shell script renamed to notes.txt passes by name but is
// refused for its content.
bool isOpenableDocument(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    static const QStringList runnable = {
        QStringLiteral("application/x-executable"),        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-shellscript"),       QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-java-archive"),      QStringLiteral("application/x-pie-executable")};
    const QMimeDatabase db;
    const QMimeType byName = db.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    const QMimeType byContent = db.mimeTypeForFile(info, QMimeDatabase::MatchContent);
    return isDocumentType(byName) && !inheritsAny(byName, runnable) && !inheritsAny(byContent, runnable);
}

int shellStart(const QString& file, const QString&, const QString& folder, int) {
    // An absolute `file` ignores `folder`; an empty `folder` means the current one.
    const QString path = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath(file);
    if (!QFileInfo(path).isFile()) return shellFileNotFound;
    if (!isOpenableDocument(path)) return shellRefused;
    const QStringList command = associatedCommand(path);
    // The program starts in the document's own folder, whatever `folder` was.
    if (!command.isEmpty()) return startTracked(command, QFileInfo(path).absolutePath());
    // No entry we can start ourselves: the desktop opens it, untracked.
    if (QGuiApplication::instance())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? shellStarted : shellNoAssociation;
    // QDesktopServices needs a QGuiApplication, so a run without one uses xdg-open. Success then
    // means only that xdg-open started, not that a document appeared.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !xdgOpen.isEmpty() && QProcess::startDetached(xdgOpen, {path}) ? shellStarted : shellNoAssociation;
}

int startDesktopTool(const QString& program) {
    QStringList known;
    for (const char* n : volumePrograms)
        known << QStandardPaths::findExecutable(QString::fromLatin1(n));
    for (const char* n : calculatorPrograms)
        known << QStandardPaths::findExecutable(QString::fromLatin1(n));
    // Programs that are not installed leave empty strings in the list.
    known.removeAll(QString());
    if (program.isEmpty() || !known.contains(program)) return shellFileNotFound;
    return startTracked({program}, QDir::homePath());
}

// Only looks up the program: the file is not put through isOpenableDocument, and the call may wait
// for xdg-mime.
QString findAssociatedProgram(const QString& file) {
    const QStringList command = associatedCommand(QFileInfo(file).absoluteFilePath());
    return command.isEmpty() ? QString() : command[0];
}

void registerStartedProcess(qint64 pid, const QString& program) {
    // kill treats zero and negative pids as process groups, so they must never enter the registry.
    if (pid <= 0) return;
    startedProcesses()[pid] = {program, processStartTime(pid)};
}

bool terminateByExeName(const QString& exeName) {
    if (exeName.isEmpty()) return false;
    const QString wanted = exeName.toUpper();
    bool result = false;
    auto& registry = startedProcesses();
    // No increment in the loop head: erase already returns the next entry, and only entries that
    // stay are stepped over.
    for (auto it = registry.begin(); it != registry.end();) {
        const qint64 pid = it->first;
        const StartedProcess& p = it->second;
        if (p.startTime.isEmpty() || processStartTime(pid) != p.startTime) {
            it = registry.erase(it); // ended, or the pid belongs to someone else now
            continue;
        }
        // "KCALC" matches /usr/bin/kcalc by file name, whereas a full path must match exactly,
        // including case.
        const bool matches = QFileInfo(p.program).fileName().toUpper() == wanted || p.program == exeName;
        if (matches) {
            // SIGTERM is a request, so the process may still be running when this returns. The
            // entry goes as soon as the signal is sent; if sending fails it stays for a later
            // attempt.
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

// No window of another program is ever looked up or ended here.
bool windowExists(const QString&) {
    return false;
}
bool terminateByWindowClass(const QString&, int) {
    return false;
}

QStringList addFontFile(const QString& file) {
    if (!QGuiApplication::instance()) return {}; // the font table needs the application
    const int id = QFontDatabase::addApplicationFont(file);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
}

} // namespace platform
