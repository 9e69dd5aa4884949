/*
 * Splits the lines of a show's page list into names and parameters and reads settings out of them
 * with functions that keep no state. load sends each line through parseArchiveLine into two
 * parallel lists, which the index getters read. The parameter text can then go to parameterFields,
 * subtitleOf or pageTransition, where numbers pass through fieldInteger. For the sectioned files a
 * marker function builds a "#" marker and sectionText cuts out the text behind it; titleLines
 * joins both steps.
 */
#include "runner/showarchive.h"

#include "runner/showfiles.h"
#include "system/textfile.h"

#include <algorithm>

namespace runner {

// Both lists get one entry per line, even for an empty line, so an index means the same page in
// both.
void ShowArchive::load(const QStringList& lines) {
    clear();
    for (const QString& line : lines) {
        const ArchiveLine parsed = parseArchiveLine(line);
        m_pageNames << parsed.name;
        m_pageParams << parsed.params;
    }
}

void ShowArchive::clear() {
    m_pageNames.clear();
    m_pageParams.clear();
}

QString ShowArchive::pageName(int index) const {
    return index >= 0 && index < m_pageNames.size() ? m_pageNames[index] : QString();
}

QString ShowArchive::pageParams(int index) const {
    return index >= 0 && index < m_pageParams.size() ? m_pageParams[index] : QString();
}

// Only the first ";" splits: "a.jpg; Text; gc 3,5" gives the name "a.jpg" and the parameters
// "Text; gc 3,5".
ArchiveLine parseArchiveLine(const QString& line) {
    const QString trimmed = line.trimmed();
    const qsizetype semicolon = trimmed.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return {trimmed, {}};
    return {trimmed.left(semicolon).trimmed(), trimmed.mid(semicolon + 1).trimmed()};
}

QStringList parameterFields(const QString& params) {
    QString text = params;
    // With a closing comma the last piece of the split can be dropped in every case: "a,b" and
    // "a,b," both give two fields, and an empty text gives one empty field.
    if (!text.endsWith(QLatin1Char(','))) text += QLatin1Char(',');
    QStringList fields = text.split(QLatin1Char(','));
    fields.removeLast(); // the piece after the closing comma
    if (fields.size() > 100) fields.resize(100);
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

bool hasKeyword(const QString& params, const QString& keyword) {
    return params.toLower().contains(keyword);
}

QString subtitleOf(const QString& params) {
    QString text = params.trimmed();
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) text = text.left(semicolon);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) text = text.left(comma);
    return text;
}

std::optional<int> fieldInteger(const QString& field) {
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<PageTransition> pageTransition(const QString& params) {
    const qsizetype at = params.toLower().indexOf(QStringLiteral("gc"));
    if (at < 0) return std::nullopt;
    // Skips "gc" and its separator: "Text, gc 3,5" leaves "3,5", so kind 3 and speed 5. One
    // trailing comma is accepted, but "gc 3,5,norm" has three items and gives nullopt.
    QStringList items = params.mid(at + 3).split(QLatin1Char(','));
    if (!items.isEmpty() && items.last().trimmed().isEmpty()) items.removeLast();
    if (items.size() != 2) return std::nullopt;
    const auto kind = fieldInteger(items[0]);
    const auto speed = fieldInteger(items[1]);
    if (!kind || !speed || *kind < 0 || *kind > 8 || *speed < 1 || *speed > 9) return std::nullopt;
    return PageTransition{*kind, *speed};
}

TitleStyle titleStyle(const QStringList& fields) {
    TitleStyle style;
    style.navyOnInfo = !fields.isEmpty() && fields[0] == QLatin1String("1");
    if (fields.size() > 1) {
        const auto size = fieldInteger(fields[1]);
        if (size && *size >= 8 && *size <= 36) style.fontSize = *size;
    }
    return style;
}

QString titleMarker(const QString& lowerPageName) {
    // Drops five characters, the length of "titel".
    return QLatin1Char('#') + pictureBaseName(lowerPageName.mid(5));
}

QString pageMarker(int pageNumber) {
    return QLatin1Char('#') + QString::number(pageNumber);
}

QString infoMarker(int pageNumber) {
    return QLatin1Char('#') + QStringLiteral("%1").arg(pageNumber, 2, 10, QLatin1Char('0'));
}

std::optional<QString> sectionText(const QString& text, const QString& marker, int skip) {
    // "#1" is not the start of "#12": a marker that goes on with a digit is another one.
    qsizetype at = text.indexOf(marker);
    while (at >= 0 && at + marker.size() < text.size() && text.at(at + marker.size()).isDigit())
        at = text.indexOf(marker, at + 1);
    if (at < 0) return std::nullopt;
    // For "#1 a#2 b", marker "#2" and skip -2, at is 4 and start is 4 + 2 - 2 = 4. The search for
    // the end must begin at 5, or it would find this same "#" and return an empty section.
    const qsizetype start = qBound(at, at + marker.size() + skip, text.size());
    // The section ends at the next "#" after the marker's own.
    qsizetype end = text.indexOf(QLatin1Char('#'), qMax(start, at + 1));
    if (end < 0) end = text.size();
    return text.mid(start, end - start);
}

std::optional<QStringList> titleLines(const QString& titleText, const QString& lowerPageName) {
    // The marker line ends with CR LF: the section starts two characters
    // after the marker. A file saved with LF alone skips only its LF, so the
    // title keeps its first letter.
    const auto section = sectionText(titleText, titleMarker(lowerPageName), 0);
    if (!section) return std::nullopt;
    const qsizetype skip =
        section->startsWith(QLatin1Char('\n')) ? 1 : std::min<qsizetype>(2, section->size());
    return platform::splitLines(section->mid(skip));
}

} // namespace runner
