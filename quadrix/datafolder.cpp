#include "quadrix/datafolder.h"

#include "system/folders.h"
#include "system/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quadrix {
namespace {

DataFolderPaths& settled() {
    static DataFolderPaths paths;
    return paths;
}

std::nullopt_t stop(platform::Dialogs& dialogs, const QString& text) {
    dialogs.message(text);
    return std::nullopt;
}

QString folderError(int n) {
    return QStringLiteral(" Abbruch:  Verzeichnis-Fehler %1").arg(n);
}

bool folderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The first line of the file as Windows text; nothing when it cannot be read.
std::optional<QString> firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readLine(4096);
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    // An editor that saves UTF-8 puts a byte order mark before the "?":
    // the line still holds one character.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return platform::fromCp1252(bytes);
}

// Drive letters name bases only where the system has drives.
bool driveExists(QChar letter) {
#ifdef Q_OS_WIN
    return QDir(QString(letter) + QStringLiteral(":/")).exists();
#else
    Q_UNUSED(letter);
    return false;
#endif
}

// The data folder is private to the user: an existing one must be a folder of
// this user (not a link); it is made writable again.
bool makeDataFolder(const QString& path) {
    const QFileInfo info(path);
    const bool existed = info.exists() || info.isSymLink();
    if (!platform::ensurePrivateFolder(path)) return false;
    if (existed) {
        const QFileDevice::Permissions permissions = QFile::permissions(path);
        if (!(permissions & QFileDevice::WriteOwner))
            QFile::setPermissions(path, permissions | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace

DataFolderEnvironment programDataFolderEnvironment() {
    DataFolderEnvironment env;
    env.temporaryFolder = platform::getTempFolder();
    env.programFolder = QCoreApplication::applicationDirPath();
    env.workingFolder = QDir::currentPath();
    return env;
}

const QStringList& dataSubfolders() {
    static const QStringList names = {
        QStringLiteral("DATASYS"),  QStringLiteral("DATAPRO"),  QStringLiteral("DATASND"),
        QStringLiteral("DATACOPY"), QStringLiteral("DATASHOW"), QStringLiteral("DATATEXT"),
        QStringLiteral("DATAMATH"), QStringLiteral("DATALOG"),  QStringLiteral("DATASND/Language")};
    return names;
}

std::optional<DataFolderPaths> settleDataFolder(platform::Dialogs& dialogs,
                                                const DataFolderEnvironment& env) {
    DataFolderPaths paths;
    paths.workingFolder = env.workingFolder;
    paths.temporaryFolder = env.temporaryFolder;
    const bool temporaryExists = folderExists(env.temporaryFolder);
    paths.configurationFile = QDir(temporaryExists ? env.temporaryFolder : env.programFolder)
                                  .filePath(QStringLiteral("orvconfig.txt"));

    QString choice;
    if (QFileInfo::exists(paths.configurationFile)) {
        const std::optional<QString> line = firstLine(paths.configurationFile);
        if (!line) return stop(dialogs, folderError(1));
        choice = *line;
    } else if (temporaryExists) {
        choice = QStringLiteral("?");
    } else {
        // Leaving the box keeps its default, as an input box answers then.
        choice = dialogs
                     .input(QStringLiteral(" Datenordner ORVDATA "),
                            QStringLiteral(" Den Datenträger X des Datenordners    \n"
                                           " X:\\ORVDATA auswählen. X = C, D, ...   \n "),
                            QStringLiteral("C"))
                     .value_or(QStringLiteral("C"));
    }
    choice = choice.trimmed().toUpper();
    if (choice.isEmpty()) choice = QStringLiteral("!");
    if (choice.size() > 1) return stop(dialogs, folderError(2));
    const QChar c = choice.at(0);
    const bool letter = c >= u'A' && c <= u'Z';
    if (c != u'?' && !letter) return stop(dialogs, folderError(3));
    if (c == u'?') {
        if (env.temporaryFolder.isEmpty()) return stop(dialogs, folderError(4));
        paths.base = env.temporaryFolder;
        if (!folderExists(paths.base)) return stop(dialogs, folderError(5));
    } else {
        paths.base = QString(c) + u':';
        if (!driveExists(c)) return stop(dialogs, folderError(5));
    }

    paths.dataFolder = QDir(paths.base).filePath(QStringLiteral("ORVDATA"));
    if (!makeDataFolder(paths.dataFolder))
        return stop(dialogs, QStringLiteral("Abbruch: Ordner \n") + paths.dataFolder +
                                 QStringLiteral("\nNICHT angelegt !"));
    // A subfolder that cannot be made is left missing; its users cope with that.
    for (const QString& name : dataSubfolders())
        QDir(paths.dataFolder).mkpath(name);
    settled() = paths;
    return paths;
}

const DataFolderPaths& dataFolderPaths() {
    return settled();
}

} // namespace quadrix
