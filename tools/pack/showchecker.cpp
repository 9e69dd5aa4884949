#include "showchecker.h"

#include "chess/chessgame.h"
#include "chess/figurelist.h"
#include "pack/extraction.h"
#include "pack/resourcefile.h"
#include "richtext/rtfreader.h"
#include "runner/pagescript/directive.h"
#include "runner/pagescript/pagescriptrunner.h"
#include "runner/quadrixpanel/questionpage.h"
#include "runner/showarchive.h"
#include "runner/showfiles.h"
#include "runner/testmode/testmode.h"
#include "support/headlessapp.h"
#include "system/cp1252.h"
#include "system/pictureloader.h"
#include "system/scripteddialogs.h"
#include "system/textfile.h"
#include "tools/quadrix/scriptcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace checker {
namespace {

QString quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// The show as the checker sees it: archiv.txt, the files and the special files.
struct Show {
    QString folder;
    runner::ShowFiles files;
    runner::ShowArchive archive;
    std::optional<QString> scriptText;          // script.txt
    std::optional<QString> searchText;          // search.txt, only when it counts (no asktext.rtf)
    std::optional<QString> askText;             // asktext.rtf as plain text, only when no infotext.rtf
    std::unique_ptr<QTextDocument> askDocument; // asktext.rtf as read, with askText
    std::optional<QString> figureText;          // fschach.txt of a chess show
    bool chessViewer = false;                   // schach0.jpg without asktext.rtf and not the chess program
    std::vector<int> askSection;                // per page: its question section in asktext.rtf, 0 for none

    std::optional<QString> text(const QString& name) const {
        const QString path = files.path(name);
        if (path.isEmpty()) return std::nullopt;
        bool ok = false;
        QString content = platform::readTextFileAnyEncoding(path, &ok);
        if (!ok) return std::nullopt;
        return content;
    }
};

struct Page {
    int index = 0; // 0-based
    int number = 1;
    QString name;
    QString lowerName;
    QString params;
    QStringList fields;
    bool title = false;
    QString path; // the page's file in the folder, empty when missing
};

class Findings {
public:
    explicit Findings(std::vector<Finding>& out, QString page) : m_out(out), m_page(std::move(page)) {}
    void error(const QString& text) { m_out.push_back({Severity::Error, m_page, text}); }
    void warning(const QString& text) { m_out.push_back({Severity::Warning, m_page, text}); }

private:
    std::vector<Finding>& m_out;
    QString m_page;
};

// --- Names ------------------------------------------------------------------

// Why the format cannot store a name, or nothing.
std::optional<QString> nameProblem(const QString& name) {
    for (QChar c : name)
        if (platform::codePointToCp1252(c.unicode()) < 0)
            return QStringLiteral(
                "enthält Zeichen, die eine DAV-Datei nicht speichern kann (nur Windows-1252)");
    const QByteArray bytes = platform::toCp1252(name.toLower());
    if (bytes.size() > pack::maxNameLength)
        return QStringLiteral("ist länger als %1 Zeichen").arg(pack::maxNameLength);
    const std::string stored = bytes.toStdString();
    if (!pack::isSafeEntryName(stored) || stored == "0" || pack::trimmed(stored) != stored)
        return QStringLiteral(
            "ist in einer DAV-Datei nicht erlaubt (Pfadzeichen, Steuerzeichen, „..“ oder „0“)");
    return std::nullopt;
}

// --- Pictures -----------------------------------------------------------------

// Why a picture file would show black, from the picture loader's own check.
// A file that cannot be read at all is told by the file rule.
std::optional<QString> pictureProblem(const QString& path) {
    const platform::PictureCheck check = platform::checkPicture(path);
    if (check.ok() || check.problem == platform::PictureProblem::Unreadable) return std::nullopt;
    return platform::pictureProblemText(check.problem);
}

// --- Page rules ---------------------------------------------------------------

void checkName(const Show&, const Page& page, Findings& f) {
    if (const auto why = nameProblem(page.name)) f.error(QStringLiteral("Der Name ") + *why + u'.');
    const QByteArray params = platform::toCp1252(page.params);
    bool storable = true;
    for (QChar c : page.params)
        storable = storable && platform::codePointToCp1252(c.unicode()) >= 0;
    if (!storable || params.size() > pack::maxParameterLength)
        f.error(
            QStringLiteral("Die Parameter sind länger als %1 Zeichen oder enthalten Zeichen außerhalb von "
                           "Windows-1252.")
                .arg(pack::maxParameterLength));
}

// The extraction rebuilds archiv.txt from the entries' kinds and parameters:
// a line of the folder's archiv.txt that would not come back is a page lost
// in the packed show.
void checkPackedPage(const Show&, const Page& page, Findings& f) {
    if (page.name.isEmpty() || nameProblem(page.name)) return;
    const std::string name = platform::toCp1252(page.lowerName).toStdString();
    const std::string params = platform::toCp1252(page.params).toStdString();
    if (pack::staysPage(name, params)) return;
    const std::string ext = pack::lowerExtension(name);
    if (pack::isPage(name, {}) && params.find('#') != std::string::npos)
        f.error(
            QStringLiteral("Die Parameter enthalten „#“; die gepackte Show lässt die Seite deshalb weg."));
    else if (ext == ".txt" || ext == ".rtf")
        f.error(QStringLiteral("Ein Text mit „titel“ im Namen ist in der gepackten Show keine Seite; die "
                               "Seite fehlt dort."));
    else
        f.error(QStringLiteral("Eine Datei dieser Art wird mitgepackt, ist in der gepackten Show aber keine "
                               "Seite; die Seite fehlt dort."));
}

void checkFile(const Show&, const Page& page, Findings& f) {
    if (page.name.isEmpty()) return;
    // A title page is drawn from titel.txt; its picture is packed as a
    // placeholder that the extraction does not write out.
    if (page.path.isEmpty() && pack::storedAsPlaceholder(page.lowerName.toStdString())) return;
    if (page.path.isEmpty()) {
        f.error(QStringLiteral("Die Datei der Seite fehlt im Ordner."));
        return;
    }
    QFile file(page.path);
    if (!QFileInfo(page.path).isFile() || !file.open(QIODevice::ReadOnly))
        f.error(QStringLiteral("Die Datei der Seite kann nicht gelesen werden."));
}

void checkPicture(const Show&, const Page& page, Findings& f) {
    // Title pictures are packed as a placeholder and drawn from titel.txt;
    // backgraph.jpg is a drawing page: neither file is ever shown.
    if (page.title || page.lowerName == QLatin1String("backgraph.jpg") ||
        !runner::isPicturePageName(page.lowerName))
        return;
    // Any other ".jpg" name with "backgraph" in it is packed as a placeholder
    // too, and a page without its file shows black.
    if (pack::storedAsPlaceholder(page.lowerName.toStdString())) {
        f.error(QStringLiteral("Ein Name mit „backgraph“ wird beim Packen nur als Platzhalter gespeichert; "
                               "die Seite bleibt dann schwarz."));
        return;
    }
    if (page.path.isEmpty()) return;
    if (const auto why = pictureProblem(page.path))
        f.error(QStringLiteral("Das Bild der Seite wird nicht gezeigt: %1.").arg(*why));
}

// What the page display runs after building the page: its directive, or its
// section of script.txt when the directive field holds "anim". A title page's
// directive is its third field with at most six arguments, and it runs only
// when the second field is there too.
struct PageRun {
    bool runs = false;
    bool scriptSection = false;
    QString directive;
    QStringList arguments;
};

PageRun pageRun(const Page& page) {
    PageRun run;
    const QStringList& fields = page.fields;
    if (page.params.trimmed().isEmpty() || fields.size() < 2) return run;
    run.scriptSection = fields[1].toLower().contains(QLatin1String("anim"));
    if (page.title) {
        run.runs = fields.size() > 2 && !fields[1].isEmpty() && !fields[2].isEmpty();
        if (run.runs) {
            run.directive = fields[2];
            run.arguments = fields.mid(3, 6);
            if (fields[2].toLower().contains(QLatin1String("anim"))) run.scriptSection = true;
        }
    } else {
        run.runs = !fields[1].isEmpty();
        run.directive = fields[1];
        run.arguments = fields.mid(2);
    }
    return run;
}

void checkScriptSection(const Show& show, const Page& page, Findings& f) {
    const PageRun run = pageRun(page);
    if (!run.runs || !run.scriptSection) return;
    if (!show.scriptText)
        f.error(QStringLiteral("Die Seite soll ihr Skript aus script.txt abspielen, aber script.txt fehlt."));
    else if (!runner::pagescript::scriptSectionLines(*show.scriptText, page.number))
        f.error(QStringLiteral("script.txt hat keinen Abschnitt %1 für diese Seite.")
                    .arg(runner::pageMarker(page.number)));
}

// One directive as the page script engine would take it. `where` says where
// it is written; `fromScript`: a line of script.txt, where every line is
// meant as a directive (a page's own field may be any text).
void checkOneDirective(const Show& show, const QString& where, const QString& name,
                       const QStringList& arguments, bool fromScript, Findings& f) {
    namespace ps = runner::pagescript;
    const QString written = (QStringList{name} + arguments).join(u',');
    if (!ps::directiveName(name)) {
        if (fromScript)
            f.error(QStringLiteral("%1: %2 ist keine Seitenanweisung und wird übergangen.")
                        .arg(where, quoted(written)));
        return;
    }
    const std::optional<ps::Directive> directive = ps::parseDirective(name, arguments);
    if (!directive) {
        f.error(QStringLiteral("%1: Die Anweisung %2 hat falsche Argumente und wird nicht ausgeführt.")
                    .arg(where, quoted(written)));
        return;
    }
    if (directive->name == ps::DirectiveName::Pip) {
        const QString path = show.files.path(directive->text);
        if (path.isEmpty())
            f.error(QStringLiteral("%1: Das Bild %2 der Anweisung pip fehlt in der Show.")
                        .arg(where, quoted(directive->text)));
        else if (const auto why = pictureProblem(path))
            f.error(QStringLiteral("%1: Das Bild %2 der Anweisung pip wird nicht gezeigt: %3.")
                        .arg(where, quoted(directive->text), *why));
    } else if (directive->name == ps::DirectiveName::Sc) {
        if (!runner::ShowFiles::isSafeName(directive->text))
            f.error(QStringLiteral("%1: %2 ist kein erlaubter Dateiname für die Anweisung sc.")
                        .arg(where, quoted(directive->text)));
        else if (show.files.path(directive->text).isEmpty())
            f.error(QStringLiteral("%1: Die Tondatei %2 der Anweisung sc fehlt in der Show.")
                        .arg(where, quoted(directive->text)));
    }
}

void checkDirectives(const Show& show, const Page& page, Findings& f) {
    const PageRun run = pageRun(page);
    if (!run.runs) return;
    if (!run.scriptSection) {
        checkOneDirective(show, QStringLiteral("archiv.txt"), run.directive, run.arguments, false, f);
        return;
    }
    if (!show.scriptText) return; // told by the script-section rule
    const auto lines = runner::pagescript::scriptSectionLines(*show.scriptText, page.number);
    if (!lines) return;
    const QString where = QStringLiteral("script.txt, Abschnitt %1").arg(runner::pageMarker(page.number));
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = runner::parameterFields(page.name + u',' + line);
        if (fields.size() < 2) continue;
        checkOneDirective(show, where, fields[1], fields.mid(2), true, f);
    }
}

void checkSearchSection(const Show& show, const Page& page, Findings& f) {
    if (show.askText || !runner::hasKeyword(page.params, QStringLiteral("gq"))) return;
    const QString marker = runner::pageMarker(page.number);
    if (!show.searchText)
        f.error(QStringLiteral("Die Seite ist eine Klickseite (gq), aber search.txt fehlt."));
    else if (!runner::sectionText(*show.searchText, marker, 0))
        f.error(QStringLiteral("search.txt hat keinen Abschnitt %1 für diese Klickseite.").arg(marker));
}

void checkAskSection(const Show& show, const Page& page, Findings& f) {
    const int section = show.askSection[size_t(page.index)];
    if (!show.askText || section == 0) return;
    const QString marker = QStringLiteral("#%1").arg(section);
    if (!runner::sectionText(*show.askText, marker, 0))
        f.error(QStringLiteral("asktext.rtf hat keinen Abschnitt %1 für diese Fragenseite.").arg(marker));
}

// The start position of a chess page: its figure list section, or the initial
// position; nothing when the section cannot be used (reported by checkFigures).
std::optional<chess::ChessBoard> chessStart(const Show& show, const Page& page) {
    chess::ChessBoard board;
    board.setInitialPosition();
    if (!show.figureText) return board;
    const chess::FigureListResult list =
        chess::readFigureSection(show.figureText->toStdString(), chess::sectionName(page.index));
    if (list.kind == chess::FigureListResult::Kind::Pieces) return list.board;
    if (list.kind == chess::FigureListResult::Kind::Standard) return board;
    return std::nullopt;
}

void checkFigures(const Show& show, const Page& page, Findings& f) {
    // The first page of a chess show shows the board; games start on the second.
    if (!show.chessViewer || !show.figureText || page.index == 0) return;
    const std::string section = chess::sectionName(page.index);
    const chess::FigureListResult list = chess::readFigureSection(show.figureText->toStdString(), section);
    if (list.kind == chess::FigureListResult::Kind::Missing)
        f.error(QStringLiteral("fschach.txt hat keinen Abschnitt %1 für diese Seite.")
                    .arg(QString::fromStdString(section)));
    else if (list.kind == chess::FigureListResult::Kind::Error)
        f.error(QStringLiteral("fschach.txt, Zeile %1 (%2): %3")
                    .arg(list.errorLine)
                    .arg(QString::fromStdString(list.errorText), QString::fromStdString(list.message)));
}

void checkMoves(const Show& show, const Page& page, Findings& f) {
    if (!show.chessViewer || page.index == 0) return;
    QString movePath;
    if (page.lowerName.endsWith(QLatin1String(".txt")))
        movePath = page.path;
    else
        movePath = show.files.path(runner::findCompanions(show.files, page.lowerName, page.number).textFile);
    if (movePath.isEmpty()) return;
    const std::optional<chess::ChessBoard> start = chessStart(show, page);
    if (!start) return;
    bool ok = false;
    const QString moves = platform::readTextFileAnyEncoding(movePath, &ok);
    if (!ok) return;
    chess::ChessGame game;
    game.setStrictReplay(true);
    game.setUpReplay(*start, chess::splitLines(moves.toStdString()));
    // Every step plays a numbered line or ends the game, so this ends with the list.
    while (!game.gameOver()) {
        chess::Outcome outcome = game.replayNextMove();
        if (!outcome.refused && game.blackPending()) outcome = game.replayBlackMove();
        if (outcome.refused) {
            const int line = game.markedLine();
            QString text = QStringLiteral("Die Zugdatei %1 hat einen unmöglichen Zug")
                               .arg(QFileInfo(movePath).fileName());
            if (line >= 0 && size_t(line) < game.moveList().size()) {
                // The line as the teacher wrote it, without the replay's mark.
                QString written = QString::fromStdString(game.moveList()[size_t(line)]).trimmed();
                while (written.startsWith(u'>'))
                    written.remove(0, 1);
                text += QStringLiteral(" in „%1“").arg(written);
            }
            if (!outcome.messages.empty())
                text += QStringLiteral(": ") + QString::fromStdString(outcome.messages.back());
            // The viewer's messages often end in " !" already.
            f.error(text.endsWith(u'!') ? text : text + u'.');
            return;
        }
    }
}

void checkQuadrixScript(const Show& show, const Page& page, Findings& f) {
    const QString name = QStringLiteral("_%1mskript.txt").arg(page.number);
    const std::optional<QString> script = show.text(name);
    if (!script) return;
    scriptcheck::CheckOptions options;
    options.trimAndDropEmpty = true; // as the question page loads it
    options.maxMilliseconds = 5000;
    const scriptcheck::ScriptCheck check = scriptcheck::checkScript(platform::splitLines(*script), options);
    for (const scriptcheck::FailedLine& line : check.failures)
        f.error(QStringLiteral("QUADRIX-Skript %1, Zeile %2 (%3): %4.")
                    .arg(name)
                    .arg(line.line)
                    .arg(line.text, line.reason));
    if (check.stoppedAtLimit)
        f.warning(QStringLiteral(
                      "QUADRIX-Skript %1 endet nicht von selbst (nach der Zeit- oder Zeilengrenze beendet).")
                      .arg(name));
}

std::unique_ptr<QTextDocument> richDocument(const Show& show, const QString& name) {
    const QString path = show.files.path(name);
    if (path.isEmpty()) return nullptr;
    auto document = std::make_unique<QTextDocument>();
    richtext::readRtfFile(path, *document);
    return document;
}

// --- Gap texts and the QUADRIX panel ---------------------------------------------

// The rich text a page's overlay shows, as the page display reads it: a
// question page its section of asktext.rtf, a title page "<name>.rtf", any
// other page its rich text companion unless a plain text one wins.
struct Overlay {
    std::unique_ptr<QTextDocument> document;
    QString source; // the file (and section) for the findings
    bool questionPage = false;
};

std::optional<Overlay> overlayOf(const Show& show, const Page& page) {
    Overlay overlay;
    const int section = show.askSection[size_t(page.index)];
    if (show.askDocument && section > 0) {
        overlay.questionPage = true;
        overlay.source = QStringLiteral("asktext.rtf, Abschnitt #%1").arg(section);
        overlay.document = std::make_unique<QTextDocument>();
        // A missing section is told by the ask-section rule.
        if (!runner::sectionText(*show.askText, QStringLiteral("#%1").arg(section), 0)) return std::nullopt;
        runner::quadrixpanel::copyQuestionSection(*show.askDocument, section, *overlay.document);
        return overlay;
    }
    QString name;
    if (page.title) {
        const qsizetype dot = page.lowerName.indexOf(u'.');
        name = (dot < 0 ? page.lowerName + u'.' : page.lowerName.left(dot + 1)) + QStringLiteral("rtf");
        if (!show.files.exists(name)) return std::nullopt;
    } else {
        const runner::PageCompanions companions =
            runner::findCompanions(show.files, page.lowerName, page.number);
        if (!companions.textFile.isEmpty() || companions.richTextFile.isEmpty()) return std::nullopt;
        name = companions.richTextFile;
    }
    overlay.document = richDocument(show, name);
    if (!overlay.document) return std::nullopt;
    overlay.source = name;
    return overlay;
}

// The test mode's view of the checked page; its messages are collected.
class GapCheckHost : public runner::testmode::TestModeHost {
public:
    runner::testmode::TestShowFacts pageFacts;
    runner::testmode::TestPageFlags flags;
    platform::ScriptedDialogs messages;

    runner::testmode::TestShowFacts facts() const override { return pageFacts; }
    runner::testmode::TestPageFlags pageFlags() const override { return flags; }
    void setPageFlags(const runner::testmode::TestPageFlags& f) override { flags = f; }
    platform::Dialogs& dialogs() override { return messages; }
    std::optional<QString> searchSection(int) const override { return std::nullopt; }
    QString showFilePath(const QString&) const override { return {}; }
};

const QString kEvaluationError = QStringLiteral("Auswertungs-Fehler !");

void checkGaps(const Show& show, const Page& page, Findings& f) {
    const std::optional<Overlay> overlay = overlayOf(show, page);
    if (!overlay) return;
    const QString text = overlay->document->toPlainText();
    GapCheckHost host;
    host.pageFacts.pageIndex = page.index;
    host.pageFacts.askShow = bool(show.askDocument);
    host.pageFacts.titlePage = page.title;
    host.pageFacts.pageFileName = page.lowerName;
    if (overlay->questionPage) {
        host.pageFacts.quadrixScriptPage =
            text.contains(QLatin1String("@@")) &&
            QFileInfo(runner::quadrixpanel::pageScriptPath(show.folder, page.number)).isFile();
        host.pageFacts.quadrixResultPage = text.contains(QLatin1String("@@@"));
    }
    expression::VariableTable variables;
    runner::testmode::TestMode test(host, variables);
    test.startShow();
    overlay->document->setTextWidth(1000); // the gaps are located on the laid-out text
    test.prepareGapTest(*overlay->document);
    // On a page with a QUADRIX script the gaps compute with the values the
    // script leaves (or earlier pages left): their formulas are not judged here.
    const bool scriptValues = host.pageFacts.quadrixScriptPage || host.pageFacts.quadrixResultPage;
    QStringList told;
    for (const QString& message : host.messages.messages()) {
        if (told.contains(message)) continue;
        told << message;
        if (message.startsWith(QStringLiteral("Lückenfehler")))
            f.error(QStringLiteral("%1: %2").arg(overlay->source, message));
        else if (message == kEvaluationError && !scriptValues)
            f.error(QStringLiteral("%1: Eine Rechenlücke lässt sich nicht berechnen (%2).")
                        .arg(overlay->source, kEvaluationError));
    }
}

// A "$" page opens the QUADRIX panel with the rest of its text as the script
// the viewer starts with F10 or F11 (its lines trimmed). It only runs when the
// viewer asks, so a failing line is a warning.
void checkPanelScript(const Show& show, const Page& page, Findings& f) {
    const std::optional<Overlay> overlay = overlayOf(show, page);
    if (!overlay) return;
    const QString text = overlay->document->toPlainText();
    if (!runner::testmode::readMarkers(text).quadrixPanel) return;
    QStringList lines = text.split(u'\n');
    lines.removeFirst(); // the marker line
    bool empty = true;
    for (QString& line : lines) {
        line = line.trimmed();
        empty = empty && line.isEmpty();
    }
    if (empty) return;
    scriptcheck::CheckOptions options;
    options.maxMilliseconds = 5000;
    const scriptcheck::ScriptCheck check = scriptcheck::checkScript(lines, options);
    for (const scriptcheck::FailedLine& line : check.failures)
        f.warning(QStringLiteral("QUADRIX-Panel (%1), Zeile %2 (%3): %4.")
                      .arg(overlay->source)
                      .arg(line.line)
                      .arg(line.text, line.reason));
    if (check.stoppedAtLimit)
        f.warning(QStringLiteral("QUADRIX-Panel (%1): das Skript endet nicht von selbst (nach der Zeit- oder "
                                 "Zeilengrenze beendet).")
                      .arg(overlay->source));
}

struct PageRule {
    const char* id;
    void (*check)(const Show&, const Page&, Findings&);
};

// The rules of one page, in the order their findings are listed.
constexpr PageRule kPageRules[] = {
    {"name", &checkName},
    {"packed-page", &checkPackedPage},
    {"file", &checkFile},
    {"picture", &checkPicture},
    {"script-section", &checkScriptSection},
    {"directive", &checkDirectives},
    {"search-section", &checkSearchSection},
    {"ask-section", &checkAskSection},
    {"figure-list", &checkFigures},
    {"moves", &checkMoves},
    {"quadrix-script", &checkQuadrixScript},
    {"gap-text", &checkGaps}, // also the computing gaps
    {"quadrix-panel", &checkPanelScript},
};

// --- Show rules -----------------------------------------------------------------

void checkPagesExist(const Show& show, Findings& f) {
    if (show.archive.pageCount() == 0) f.error(QStringLiteral("archiv.txt enthält keine Seite."));
}

// Every other file of the folder is packed too, so its name must be storable.
void checkOtherNames(const Show& show, Findings& f) {
    QStringList pages;
    for (const QString& name : show.archive.pageNames())
        pages << name.toLower();
    const QFileInfoList all = QDir(show.folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : all) {
        if (pages.contains(file.fileName().toLower())) continue;
        if (const auto why = nameProblem(file.fileName()))
            f.error(QStringLiteral("Der Dateiname %1 %2.").arg(quoted(file.fileName()), *why));
    }
}

struct ShowRule {
    const char* id;
    void (*check)(const Show&, Findings&);
};

constexpr ShowRule kShowRules[] = {
    {"pages", &checkPagesExist},
    {"file-names", &checkOtherNames},
};

// The question section of each page: from an "extra" page on every page is
// the next question page, "norm" makes pages normal again and restarts the count.
std::vector<int> askSections(const runner::ShowArchive& archive) {
    std::vector<int> sections(size_t(archive.pageCount()), 0);
    bool extra = false;
    int counter = 0;
    for (int i = 0; i < archive.pageCount(); ++i) {
        const QString params = archive.pageParams(i);
        if (runner::hasKeyword(params, QStringLiteral("extra"))) extra = true;
        if (runner::hasKeyword(params, QStringLiteral("norm"))) {
            extra = false;
            counter = 0;
        }
        if (extra) sections[size_t(i)] = ++counter;
    }
    return sections;
}

} // namespace

bool CheckResult::hasErrors() const {
    for (const Finding& f : findings)
        if (f.severity == Severity::Error) return true;
    return false;
}

QString findingLine(const Finding& finding) {
    QString text = finding.text;
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return (finding.severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning")) +
           u'\t' + finding.page + u'\t' + text;
}

CheckResult checkShowFolder(const QString& folder) {
    CheckResult result;
    if (!QFileInfo(folder).isDir()) {
        result.notAShow = QStringLiteral("%1 ist weder ein Ordner noch eine DAV-Datei.").arg(quoted(folder));
        return result;
    }
    headless::guiApplication(); // rich text and the QUADRIX drawing
    Show show;
    show.folder = folder;
    show.files.setFolder(folder);
    const std::optional<QString> archiveText = show.text(QStringLiteral("archiv.txt"));
    if (!archiveText) {
        result.notAShow =
            QStringLiteral("Im Ordner %1 fehlt archiv.txt (oder ist nicht lesbar); das ist keine Show.")
                .arg(quoted(folder));
        return result;
    }
    result.isShow = true;
    // Empty lines are no pages: the packed show leaves them out.
    QStringList lines;
    for (const QString& line : platform::splitLines(*archiveText))
        if (!line.trimmed().isEmpty()) lines << line;
    show.archive.load(lines);

    show.scriptText = show.text(QStringLiteral("script.txt"));
    const bool hasInfo = show.files.exists(QStringLiteral("infotext.rtf"));
    if (!hasInfo) show.askDocument = richDocument(show, QStringLiteral("asktext.rtf"));
    if (show.askDocument) show.askText = show.askDocument->toPlainText();
    if (!show.askText) {
        show.searchText = show.text(QStringLiteral("search.txt"));
        show.chessViewer = show.files.exists(QStringLiteral("schach0.jpg")) &&
                           !show.files.exists(QStringLiteral("schach1.jpg"));
        if (show.files.exists(QStringLiteral("schach0.jpg")))
            show.figureText = show.text(QStringLiteral("fschach.txt"));
    }
    show.askSection = askSections(show.archive);

    Findings whole(result.findings, QStringLiteral("-"));
    for (const ShowRule& rule : kShowRules)
        rule.check(show, whole);
    for (int i = 0; i < show.archive.pageCount(); ++i) {
        Page page;
        page.index = i;
        page.number = i + 1;
        page.name = show.archive.pageName(i);
        page.lowerName = page.name.toLower();
        page.params = show.archive.pageParams(i);
        page.fields = runner::parameterFields(page.params);
        page.title = page.lowerName.contains(QLatin1String("titel"));
        page.path = show.files.path(page.name);
        Findings f(result.findings, page.name.isEmpty() ? QStringLiteral("-") : page.name);
        for (const PageRule& rule : kPageRules)
            rule.check(show, page, f);
    }
    return result;
}

CheckResult checkShow(const QString& folderOrDav) {
    const QFileInfo info(folderOrDav);
    if (info.isDir() || !info.isFile()) return checkShowFolder(folderOrDav);
    CheckResult notShow;
    QTemporaryDir temporary;
    if (!temporary.isValid()) {
        notShow.notAShow = QStringLiteral("Kein temporärer Ordner zum Entpacken.");
        return notShow;
    }
    const QString folder = temporary.filePath(QStringLiteral("show"));
    platform::ScriptedDialogs dialogs;
    pack::Extraction extraction(dialogs);
    extraction.setPrivateFolder(true);
    if (!extraction.extractResourceFile(info.absoluteFilePath(), folder)) {
        QStringList messages = dialogs.messages();
        // The teacher learns why, as `list` tells it.
        if (messages.isEmpty() && !extraction.damage().sound()) messages << extraction.damage().reason;
        notShow.notAShow =
            QStringLiteral("%1 ist keine lesbare DAV-Datei").arg(quoted(folderOrDav)) +
            (messages.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + messages.join(u' '));
        return notShow;
    }
    CheckResult result = checkShowFolder(folder);
    // Entries the extraction had to leave out (a cut-off file, a refused name)
    // are missing from the show that is played: that is an error of the whole show.
    if (result.isShow && !extraction.damage().sound())
        result.findings.insert(result.findings.begin(),
                               {Severity::Error, QStringLiteral("-"),
                                pack::damagedFileMessage(info.fileName(), extraction.damage())});
    return result;
}

QString packSummary(const QString& davPath) {
    QFile file(davPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray area = file.read(pack::directoryAreaSize);
    if (area.size() != pack::directoryAreaSize) return {};
    const std::vector<pack::DirectoryRecord> records =
        pack::decodeDirectory(reinterpret_cast<const unsigned char*>(area.constData()), size_t(area.size()));
    int entries = 0, pages = 0;
    // Counted as the extraction takes them: every entry record, and the pages
    // that get their line in the rebuilt archiv.txt.
    for (const pack::DirectoryRecord& r : records) {
        if (!pack::isEntryRecord(r)) continue;
        ++entries;
        if (pack::staysPage(pack::trimmed(r.name), pack::trimmed(r.parameters))) ++pages;
    }
    // Millions of bytes, one decimal, with a decimal comma.
    const qint64 tenths = (file.size() + 50'000) / 100'000;
    const QString size = QStringLiteral("%1,%2 MB").arg(tenths / 10).arg(tenths % 10);
    const auto counted = [](int n, const QString& one, const QString& many) {
        return QString::number(n) + u' ' + (n == 1 ? one : many);
    };
    return QFileInfo(davPath).fileName() + QStringLiteral(": ") +
           counted(entries, QStringLiteral("Datei"), QStringLiteral("Dateien")) + QStringLiteral(", ") +
           counted(pages, QStringLiteral("Seite"), QStringLiteral("Seiten")) + QStringLiteral(", ") + size;
}

} // namespace checker
