// lumashow-pack create OUT.dav FOLDER | list FILE.dav | extract FILE.dav DIR | check FOLDER|SHOW.dav
// Exit codes: 0 done, 1 refused or failed, 2 wrong call. check: 0 without
// errors, 1 with errors, 2 when the path is no show at all.

#include "pack/extraction.h"
#include "pack/packer.h"
#include "showchecker.h"
#include "system/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int exitOk = 0;
constexpr int exitRefused = 1;
constexpr int exitUsage = 2;

// The stream is built on first use and buffers its text, so each command flushes it before writing
// to the other stream or returning; without that, results and messages could appear out of order.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// The checker starts Qt's GUI platform offscreen; its own notes (such as a
// missing XDG_RUNTIME_DIR) would mix into the tool's messages. Only fatal errors stay.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) err() << text << '\n';
}

// The default target serves wrong calls; for --help, main passes out() and drops the returned
// code.
int usage(QTextStream& to = err()) {
    to << "Aufruf:\n"
          "  lumashow-pack create AUSGABE.dav ORDNER   packt ORDNER (Seiten aus ORDNER/archiv.txt)\n"
          "  lumashow-pack list DATEI.dav              zeigt Name, Parameter, Größe, Position\n"
          "  lumashow-pack extract DATEI.dav ORDNER    entpackt wie \"Start SHOW\" nach ORDNER\n"
          "  lumashow-pack check ORDNER|DATEI.dav      prüft die Show: error|warning, Seite, Befund\n"
          "  lumashow-pack --help                      zeigt diese Hilfe\n";
    to.flush();
    return exitUsage;
}

// Returns the exit code so that a caller can report and leave in one statement; extract also calls
// it just for the message.
int refuse(const QString& message) {
    err() << "lumashow-pack: " << message << '\n';
    err().flush();
    return exitRefused;
}

// Errors and warnings are both printed as "Warnung", and the page "-" of whole-show findings is
// dropped. A folder that is no show yields no findings, because checkShowFolder then only fills
// notAShow; createResourceFile decides whether it can be packed.
int create(const QString& dav, const QString& folder) {
    // What the checker finds is told before packing; it does not stop it.
    for (const checker::Finding& f : checker::checkShowFolder(folder).findings)
        err() << "lumashow-pack: Warnung: " << (f.page == QStringLiteral("-") ? QString() : f.page + ": ")
              << f.text << '\n';
    err().flush();
    QString message;
    if (!pack::createResourceFile(dav, folder, message)) return refuse(message);
    // The summary is read back from the written file; a size of 12,340,000 bytes gives 123 tenths
    // and prints as "12,3 MB".
    out() << checker::packSummary(dav) << '\n';
    out().flush();
    return exitOk;
}

int check(const QString& path) {
    // A DAV file is first unpacked into a temporary folder, then checked like a folder.
    const checker::CheckResult result = checker::checkShow(path);
    if (!result.isShow) {
        err() << "lumashow-pack: " << result.notAShow << '\n';
        err().flush();
        return exitUsage;
    }
    for (const checker::Finding& f : result.findings)
        out() << checker::findingLine(f) << '\n';
    out().flush();
    // Warnings alone still give 0.
    return result.hasErrors() ? exitRefused : exitOk;
}

int list(const QString& dav) {
    pack::ResourceFileCheck check;
    // The lines are printed before the check is judged, so a damaged file still shows the entries
    // that were returned.
    const QStringList lines = pack::listEntries(dav, check);
    for (const QString& l : lines)
        out() << l << '\n';
    out().flush();
    if (check.kind == pack::DamageKind::unreadable)
        return refuse(QStringLiteral("Die Datei \"") + dav +
                      QStringLiteral("\" kann nicht gelesen werden oder ist keine DAV-Datei."));
    if (!check.sound()) return refuse(pack::damagedFileMessage(dav, check));
    return exitOk;
}

int extract(const QString& dav, const QString& folder) {
    // Declared before the extraction so that it outlives it; its collected messages are read again
    // below.
    platform::ScriptedDialogs dialogs;
    dialogs.echoTo(&err());
    pack::Extraction extraction(dialogs);
    extraction.setPrivateFolder(false);
    // "link/" and "link/." name the link itself, not the folder it points to.
    const QString cleaned = QDir::cleanPath(folder);
    const QFileInfo target(cleaned);
    // exists() follows links and is false for a dangling one, so isSymLink() is asked separately.
    // A path that does not exist yet passes.
    if (target.isSymLink() || (target.exists() && !target.isDir()))
        return refuse(QStringLiteral("Der Ordner \"") + folder +
                      QStringLiteral("\" ist ein Link oder kein Ordner; dorthin wird nicht entpackt."));
    const bool ok = extraction.extractResourceFile(QFileInfo(dav).absoluteFilePath(), cleaned);
    const pack::ResourceFileCheck& damage = extraction.damage();
    if (damage.kind == pack::DamageKind::unreadable)
        return refuse(QStringLiteral("Die Datei \"") + dav +
                      QStringLiteral("\" kann nicht gelesen werden oder ist keine DAV-Datei."));
    // The returned code is dropped here: a partly damaged file may still have unpacked entries,
    // whose names are listed below, and the last line turns the damage into exit code 1.
    if (!damage.sound()) refuse(pack::damagedFileMessage(dav, damage));
    if (!ok) {
        // The general message appears only when no dialog message was echoed and the directory is
        // sound; otherwise the reason has already been printed.
        if (dialogs.messages().isEmpty() && damage.directorySound())
            return refuse(QStringLiteral("Die Datei \"") + dav + QStringLiteral("\" konnte nicht nach \"") +
                          folder + QStringLiteral("\" entpackt werden."));
        return exitRefused;
    }
    for (const QString& name : extraction.listedNames())
        out() << name << '\n';
    out().flush();
    return damage.sound() ? exitOk : exitRefused;
}

} // namespace

int main(int argc, char** argv) {
    // Installed before any command runs, because the checker starts the GUI platform within create
    // and check.
    qInstallMessageHandler(quietQtMessages);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    // The count is tested first, so args[0] is never read from an empty list; a missing or extra
    // argument falls through to the usage text.
    if (args.size() == 3 && args[0] == QStringLiteral("create")) return create(args[1], args[2]);
    if (args.size() == 2 && args[0] == QStringLiteral("list")) return list(args[1]);
    if (args.size() == 3 && args[0] == QStringLiteral("extract")) return extract(args[1], args[2]);
    if (args.size() == 2 && args[0] == QStringLiteral("check")) return check(args[1]);
    if (args.size() == 1 && (args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("-h"))) {
        usage(out());
        return exitOk;
    }
    return usage();
}
