/*
 * Plans a whole .dav in memory before any of it is written, and turns the directory of a finished
 * one into text lines. Packing finds archiv.txt, gathers its pages and then the leftover files
 * through one shared step that checks name, parameters and collisions, and hands the entries to
 * writeResourceFile. The order of the plan becomes the order of records and data, so pages must be
 * added before the rest. Each refusal sets a German message and returns false. Listing decodes a
 * directory only after checkResourceFile has judged it.
 */
#include "pack/packer.h"

#include "pack/resourcefile.h"
#include "system/cp1252.h"
#include "system/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <vector>

namespace pack {
namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A negative result means the character has no byte in 1252. A text that cannot be stored exactly
// is refused, not stored altered.
bool fitsCp1252(const QString& text) {
    for (QChar c : text)
        if (platform::codePointToCp1252(c.unicode()) < 0) return false;
    return true;
}

// Checks one name and turns it into its stored form; false with `message` set otherwise.
bool storedName(const QString& name, std::string& stored, QString& message) {
    if (!fitsCp1252(name)) {
        message = QStringLiteral("Der Name %1 enthält Zeichen, die eine DAV-Datei nicht speichern kann.")
                      .arg(quoted(name));
        return false;
    }
    // Lower case comes first, while the text is still Unicode, so umlauts are folded too. The
    // limit below then counts 1252 bytes, the unit of the record's length field.
    const QByteArray bytes = platform::toCp1252(name.toLower());
    if (bytes.size() > maxNameLength) {
        // Both values go into one arg() call as strings; chained calls would also replace a "%2"
        // that is part of the name.
        message = QStringLiteral("Der Name %1 ist länger als %2 Zeichen.")
                      .arg(quoted(name), QString::number(maxNameLength));
        return false;
    }
    stored = bytes.toStdString();
    // A record named "0" would be read as the end of the directory, and since readers trim names,
    // one with outer blanks would come back changed.
    if (!isSafeEntryName(stored) || stored == "0" || trimmed(stored) != stored) {
        message = QStringLiteral("Der Name %1 ist in einer DAV-Datei nicht erlaubt.").arg(quoted(name));
        return false;
    }
    return true;
}

// The file of `folder` named `name`: exactly, or else the one file whose name
// differs only in case (shows often come from Windows).
QFileInfo findInFolder(const QDir& folder, const QFileInfoList& files, const QString& name) {
    const QFileInfo exact(folder.filePath(name));
    if (exact.isFile()) return exact;
    QFileInfo found;
    int matches = 0;
    for (const QFileInfo& f : files)
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0) {
            found = f;
            ++matches;
        }
    // Several candidates count as none: a page "Bild.jpg" beside "bild.JPG" and "BILD.jpg" gives
    // the empty QFileInfo, whose isFile() is false.
    return matches == 1 ? found : QFileInfo();
}

struct Planned {
    PackEntry entry;
    QString shownName; // the name as the teacher wrote it, for messages
};

} // namespace

bool createResourceFile(const QString& out, const QString& folderPath, QString& message) {
    const QDir folder(folderPath);
    if (!QFileInfo(folderPath).isDir()) {
        message = QStringLiteral("Der Ordner %1 existiert nicht.").arg(quoted(folderPath));
        return false;
    }
    // Sorting by name fixes the order of the "#" entries. Subfolders and hidden files are not
    // listed.
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    const QFileInfo archive = findInFolder(folder, files, QStringLiteral("archiv.txt"));
    if (!archive.isFile()) {
        message = QStringLiteral("Im Ordner %1 fehlt die Datei \"archiv.txt\" mit der Liste der Seiten.")
                      .arg(quoted(folderPath));
        return false;
    }
    bool ok = false;
    const QStringList lines =
        platform::splitLines(platform::readTextFileAnyEncoding(archive.filePath(), &ok));
    if (!ok) {
        message = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(quoted(archive.filePath()));
        return false;
    }

    // The packed show never replaces one of its own files (a page, archiv.txt,
    // titel.txt …); only an older .dav there may be packed over.
    const QFileInfo outInfo(out);
    // Canonical paths see through symlinks and different spellings of one path. An output that
    // does not exist yet cannot be a show file, so the path stays empty and isOutput answers
    // false.
    const QString outPath = outInfo.exists() ? outInfo.canonicalFilePath() : QString();
    const auto isOutput = [&](const QFileInfo& file) {
        return !outPath.isEmpty() && file.isFile() && file.canonicalFilePath() == outPath;
    };
    const auto refuseOutput = [&](const QFileInfo& file) {
        message = QStringLiteral("Die Datei %1 gehört zur SHOW im Ordner %2; sie wird nicht überschrieben.")
                      .arg(quoted(file.fileName()), quoted(folderPath));
        return false;
    };
    for (const QFileInfo& file : files)
        if (isOutput(file) && file.suffix().compare(QStringLiteral("dav"), Qt::CaseInsensitive) != 0)
            return refuseOutput(file);

    std::vector<Planned> planned;
    std::map<std::string, QString> usedNames; // stored name -> file it came from
    // What the second pass must leave out: the list itself, the output, which may be an older .dav
    // in this folder, and the ".part" file it is written through, which an interrupted run can
    // leave behind. add() appends the files of the pages.
    QStringList usedFiles{archive.absoluteFilePath(), QFileInfo(out).absoluteFilePath(),
                          QFileInfo(out + QStringLiteral(".part")).absoluteFilePath()};
    // Checks one file and appends it to the plan. On false, `message` is set and the plan has not
    // grown.
    const auto add = [&](const QString& name, const QString& parameters, const QFileInfo& file) {
        Planned p;
        p.shownName = name;
        if (!storedName(name, p.entry.name, message)) return false;
        const QByteArray parameterBytes = platform::toCp1252(parameters);
        if (!fitsCp1252(parameters) || parameterBytes.size() > maxParameterLength) {
            message =
                QStringLiteral("Die Parameter von %1 sind länger als %2 Zeichen oder nicht speicherbar.")
                    .arg(quoted(name), QString::number(maxParameterLength));
            return false;
        }
        p.entry.parameters = parameterBytes.toStdString();
        const bool placeholder = storedAsPlaceholder(p.entry.name);
        // A title picture is stored as the placeholder: its file may be missing.
        const QString fileName = file.isFile() ? file.fileName() : name;
        // Stays empty for a placeholder, because writeResourceFile does not open a source for
        // those.
        if (file.isFile() && !placeholder)
            p.entry.source = QFile::encodeName(file.absoluteFilePath()).toStdString();
        // This measured size goes into the record; writeResourceFile fails if the file no longer
        // has it when it is copied.
        p.entry.size = placeholder ? titlePlaceholderSize : file.size();
        // The real file name is kept so that a page may be listed twice: "BILD.JPG" and
        // "bild.jpg", both found as bild.jpg, agree. With two files A.jpg and a.jpg, both stored
        // as "a.jpg", the second finds "A.jpg" here and is refused.
        const auto [at, fresh] = usedNames.emplace(p.entry.name, fileName);
        if (!fresh && at->second != fileName) {
            message = QStringLiteral("Die Dateien %1 und %2 hätten in der DAV-Datei denselben Namen %3.")
                          .arg(quoted(at->second), quoted(fileName),
                               quoted(QString::fromStdString(platform::cp1252ToUtf8(p.entry.name))));
            return false;
        }
        if (file.isFile()) usedFiles << file.absoluteFilePath();
        planned.push_back(std::move(p));
        return true;
    };

    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        // Only the first semicolon separates: "bild.jpg; a; b" gives the name "bild.jpg" and the
        // parameters "a; b".
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        const QString name = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
        const QString parameters = semicolon < 0 ? QString() : line.mid(semicolon + 1).trimmed();
        const QFileInfo file = findInFolder(folder, files, name);
        // Title pictures and "backgraph.jpg" are drawn, never read from their file.
        const bool drawn = storedAsPlaceholder(platform::toCp1252(name.toLower()).toStdString());
        // A line such as "; 5" has an empty name and is refused here as well.
        if (name.isEmpty() || (!file.isFile() && !drawn)) {
            message = QStringLiteral("Die Seite %1 aus archiv.txt fehlt im Ordner %2.")
                          .arg(quoted(name), quoted(folderPath));
            return false;
        }
        // The loop above lets an older .dav pass, but one that archiv.txt names as a page must not
        // be overwritten either.
        if (isOutput(file)) return refuseOutput(file);
        if (!add(name, parameters, file)) return false;
    }
    for (const QFileInfo& file : files) {
        // Without this, a page would be stored a second time with "#" as its parameters.
        if (usedFiles.contains(file.absoluteFilePath())) continue;
        if (!add(file.fileName(), QStringLiteral("#"), file)) return false;
    }

    // writeResourceFile tests this too; testing here lets the message name both counts.
    if (planned.size() > static_cast<std::size_t>(wholeRecords)) {
        message = QStringLiteral("Die SHOW hat %1 Dateien; eine DAV-Datei fasst höchstens %2.")
                      .arg(QString::number(planned.size()), QString::number(wholeRecords));
        return false;
    }
    // The directory takes its full area even for a single entry, so the sum starts there and not
    // at zero.
    qint64 total = directoryAreaSize;
    for (const Planned& p : planned)
        total += p.entry.size;
    if (total > maxResourceFileSize) {
        message =
            QStringLiteral("Die DAV-Datei würde %1 Bytes groß; erlaubt sind höchstens %2 Bytes (2 GiB − 1).")
                .arg(QString::number(total), QString::number(maxResourceFileSize));
        return false;
    }

    std::vector<PackEntry> entries;
    for (Planned& p : planned)
        entries.push_back(std::move(p.entry));
    std::string error;
    if (!writeResourceFile(QFile::encodeName(out).toStdString(), entries, error)) {
        message = QString::fromStdString(error);
        return false;
    }
    return true;
}

QStringList listEntries(const QString& resourceFile, ResourceFileCheck& check) {
    check = checkResourceFile(resourceFile);
    QStringList lines;
    // DamageKind::entries passes, so a file cut off in its data still lists its entries, including
    // those whose data is gone.
    if (!check.directorySound()) return lines;
    QFile file(resourceFile);
    // checkResourceFile found a plain file; opening it again cannot block.
    if (!file.open(QIODevice::ReadOnly)) {
        // Replaces the verdict of the check, so the caller does not take the empty list for an
        // empty show.
        check = {DamageKind::unreadable, QStringLiteral("Sie kann nicht gelesen werden.")};
        return lines;
    }
    const QByteArray area = file.read(directoryAreaSize);
    const auto shown = [](const std::string& bytes) {
        QString text = QString::fromStdString(platform::cp1252ToUtf8(bytes));
        // A tab or line break inside a name would add a column or a line to the output.
        for (QChar& c : text)
            if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
        return text;
    };
    const QChar tab = QLatin1Char('\t');
    // Built by joining, never by arg(): names and parameters may hold "%1".
    for (const DirectoryRecord& r : decodeDirectory(reinterpret_cast<const unsigned char*>(area.constData()),
                                                    static_cast<std::size_t>(area.size()))) {
        // Unused slots hold end records. In a sound directory no entry follows the first of them,
        // so skipping gives the same lines as stopping.
        if (!isEntryRecord(r)) continue;
        lines << shown(trimmed(r.name)) + tab + shown(trimmed(r.parameters)) + tab + QString::number(r.size) +
                     tab + QString::number(r.offset);
    }
    return lines;
}

} // namespace pack
