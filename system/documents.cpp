/*
 * Opens a file with the desktop's default program, provided its type counts as a document.
 * shellStart() resolves the path, checks the type and then looks for a command: the file's MIME
 * type leads to a desktop entry, and that entry's Exec line to a list of arguments. A command
 * found this way is started as a tracked process; otherwise opening is left to the desktop. Each
 * helper reports failure with an empty result, which the next one passes on.
 */
#include "system/documents.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

// inherits() also catches subtypes and aliases of the listed types, not just the exact names.
bool inheritsAny(const QMimeType& type, const QStringList& names) {
    for (const QString& n : names)
        if (type.name() == n || type.inherits(n)) return true;
    return false;
}

// Only the type's own name is compared, without its parents. So image/png passes by prefix, while
// text/html is in neither list and is not a document here.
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
    // hasWord tells an empty quoted word from no word at all: `a "" b` gives three words, while
    // several blanks in a row add none.
    bool inQuotes = false, hasWord = false, usedFile = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // A backslash takes the next character literally, inside and outside quotes; as the last
        // character it stands for itself.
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
    QStringList out;
    // The file is put in only after the splitting, so a path with blanks stays a single argument.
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
    // Without a file code the file goes last: `viewer --new` becomes viewer, --new, file. An empty
    // list stays empty, or the file itself would take the program's place.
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
    // False after five seconds and also when the process could not start. It is killed and waited
    // for so that the QProcess is not destroyed while its child still runs.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // The answer must be a bare entry name, as a slash would make the lookup below follow a
    // relative path.
    if (entry.isEmpty() || entry.contains(QLatin1Char('/'))) return {};
    // Gives an empty string when no applications folder holds the entry.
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
    bool inMainGroup = false, terminal = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as the entry's additional actions, can have Exec lines of their
            // own; only those of the main group count.
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        } else if (inMainGroup && line.startsWith(QStringLiteral("Exec="))) {
            exec = line.mid(5);
        } else if (inMainGroup && line.startsWith(QStringLiteral("Terminal="))) {
            terminal = line.mid(9).trimmed() == QStringLiteral("true");
        }
    }
    // Checked after the whole entry is read, because Terminal may come before or after Exec.
    if (exec.isEmpty() || terminal) return {};
    QStringList words = execArguments(exec, file);
    if (words.isEmpty()) return {};
    // An entry can outlive its program, so the command counts only if the program is found and
    // executable.
    const QString program = QStandardPaths::findExecutable(words[0]);
    if (program.isEmpty()) return {};
    // The full path replaces the name; findAssociatedProgram() returns this word.
    words[0] = program;
    return words;
}

} // namespace

bool isOpenableDocument(const QString& path) {
    const QFileInfo info(path);
    // Folders and missing paths end here; a link to a regular file passes.
    if (!info.isFile()) return false;
    static const QStringList runnable = {
        QStringLiteral("application/x-executable"),        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-shellscript"),       QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-java-archive"),      QStringLiteral("application/x-pie-executable")};
    const QMimeDatabase db;
    // The name must give a document type, and neither name nor content may give a runnable one. A
    // shell script called notes.txt is text/plain by name but is refused once its content is
    // recognised.
    const QMimeType byName = db.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    const QMimeType byContent = db.mimeTypeForFile(info, QMimeDatabase::MatchContent);
    return isDocumentType(byName) && !inheritsAny(byName, runnable) && !inheritsAny(byContent, runnable);
}

// The two unnamed parameters have no effect here. The existence check comes before the type check,
// so a missing file is reported as FileNotFound and not as Refused.
StartResult shellStart(const QString& file, const QString&, const QString& folder, int) {
    // A relative file is resolved against `folder`, or against the current directory when that is
    // empty; an absolute file ignores both.
    const QString path = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath(file);
    if (!QFileInfo(path).isFile()) return StartResult::FileNotFound;
    if (!isOpenableDocument(path)) return StartResult::Refused;
    const QStringList command = associatedCommand(path);
    // The directory handed on is the one that holds the file, which can differ from `folder`.
    if (!command.isEmpty()) return startTrackedProcess(command, QFileInfo(path).absolutePath());
    // No entry we can start ourselves: the desktop opens it, untracked.
    if (QGuiApplication::instance())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? StartResult::Started
                                                                    : StartResult::NoProgram;
    // Reached without an application object. Started then means that xdg-open was launched, not
    // that a program has accepted the file.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !xdgOpen.isEmpty() && QProcess::startDetached(xdgOpen, {path}) ? StartResult::Started
                                                                          : StartResult::NoProgram;
}

QString findAssociatedProgram(const QString& file) {
    // Looks up the program without the document check of shellStart(). The result is also empty
    // when the default program needs a terminal or is not installed.
    const QStringList command = associatedCommand(QFileInfo(file).absoluteFilePath());
    return command.isEmpty() ? QString() : command[0];
}

} // namespace platform
