// DXY, WXY, RXY, SXY, LXY: the data list of up to 100 x;y pairs, kept for the
// program run and saved to / loaded from text files in the data folder.

#include "numbers/arithmetic.h"
#include "numbers/numbertext.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/resultline.h"
#include "system/folders.h"
#include "system/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace quadrix::commands {

namespace {

using arithmetic::roundToInteger;

const QString kPrompt =
    QStringLiteral("xyfile*.txt (* = beliebige Nummer)\rmit den Zahlenwerten  X; Y  ......\r ");

// The data folder of the work area; without one the data folder below the
// program's private temporary folder; when that does not exist either, the
// current directory.
QString dataFolder(const Session& session) {
    QString folder = session.workArea.dataFolder;
    if (folder.isEmpty()) {
        const QString temp = platform::getTempFolder();
        if (!temp.isEmpty()) folder = temp + QStringLiteral("/ORVDATA");
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::currentPath();
    return folder;
}

// The file for a name typed into the box, or nothing when the box was left
// with Esc. ".txt" is added when the name itself has no "." (the folder
// may well have one, as ~/.cache does).
std::optional<QString> askFile(CommandContext& context, const QString& caption, QString* entered) {
    const std::optional<QString> answer =
        context.session.dialogs.input(caption, kPrompt, QStringLiteral("xyfile"));
    if (!answer) return std::nullopt;
    *entered = *answer;
    QString name = answer->trimmed();
    if (!name.contains(u'.')) name += QStringLiteral(".txt");
    QString folder = dataFolder(context.session);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + name;
}

} // namespace

void clearDataList(CommandContext& context) {
    if (!context.countChecked(context.oneNumber() == 1)) return;
    if (roundToInteger(context.arguments[1]) == 0) context.dataList.clear();
}

void storeDataPair(CommandContext& context) {
    if (!context.countChecked(context.oneNumber() == 1)) return;
    const std::int64_t k = roundToInteger(context.arguments[1]);
    if (k < 0 || k >= DataList::kSize) return;
    context.dataList.x[std::size_t(k)] = context.session.variables.get('x');
    context.dataList.y[std::size_t(k)] = context.session.variables.get('y');
}

void loadDataPair(CommandContext& context) {
    if (!context.countChecked(context.oneNumber() == 1)) return;
    const std::int64_t k = roundToInteger(context.arguments[1]);
    if (k < 0 || k >= DataList::kSize) return;
    const int d = context.decimals();
    context.writeResults({ResultLine(u'x', context.dataList.x[std::size_t(k)], d),
                          ResultLine(u'y', context.dataList.y[std::size_t(k)], d)});
}

void writeDataList(CommandContext& context) {
    QString entered;
    const std::optional<QString> file =
        askFile(context, QStringLiteral("Speichern eines Textfiles"), &entered);
    if (!file) return;
    QuadrixState& state = context.state();
    state.scriptErrorFlag = false;
    const double pairs = arithmetic::roundHalfEven(context.dataList.x[0]);
    const int last = pairs > 100.0 ? 100 : (pairs < 0.0 ? -1 : int(pairs));
    const int d = context.decimals();
    QStringList lines;
    for (int i = 0; i <= last; ++i)
        lines << NumberText(context.dataList.x[std::size_t(i)], d) + u';' +
                     NumberText(context.dataList.y[std::size_t(i)], d);
    // A file that cannot be written is a file error of the routine: no message, the flag is set.
    if (!platform::writeCp1252Lines(*file, lines)) state.scriptErrorFlag = true;
}

void readDataList(CommandContext& context) {
    QString entered;
    const std::optional<QString> file = askFile(context, QStringLiteral("Laden eines Textfiles"), &entered);
    if (!file) return;
    QuadrixState& state = context.state();
    if (!QFileInfo(*file).isFile()) {
        state.scriptErrorFlag = true;
        context.session.dialogs.message(u'"' + entered + QStringLiteral("\"nicht gefunden !"));
        return;
    }
    state.scriptErrorFlag = false;
    bool ok = false;
    const QStringList lines = platform::splitLines(platform::readCp1252File(*file, &ok));
    if (!ok) {
        state.scriptErrorFlag = true;
        return;
    }
    for (int i = 0; i < lines.size() && i < DataList::kSize; ++i) {
        const QString& line = lines.at(i);
        const qsizetype semicolon = line.indexOf(u';');
        double x = 0.0;
        double y = 0.0;
        // A line that is not "x;y" ends the reading as a conversion error would:
        // the pairs read so far stay, the flag is set.
        if (semicolon < 0 || !readNumber(line.left(semicolon).trimmed(), &x) ||
            !readNumber(line.mid(semicolon + 1).trimmed(), &y)) {
            state.scriptErrorFlag = true;
            return;
        }
        context.dataList.x[std::size_t(i)] = x;
        context.dataList.y[std::size_t(i)] = y;
    }
}

} // namespace quadrix::commands
