#pragma once
// The parsed archiv.txt of a show (one page per line: "name" or
// "name; parameters") and the small text rules built on a page's line:
// parameter fields, keywords, subtitle, the page's own transition setting,
// and the section markers of the show's sectioned text files.

#include <QString>
#include <QStringList>

#include <optional>

namespace runner {

class ShowArchive {
public:
    // Replaces the pages by the lines of archiv.txt (one page per line, empty lines included).
    void load(const QStringList& lines);
    void clear();

    int pageCount() const { return static_cast<int>(m_pageNames.size()); }
    // Empty text for an index outside the archive.
    QString pageName(int index) const;
    QString pageParams(int index) const;

    const QStringList& pageNames() const { return m_pageNames; }
    const QStringList& pageParamList() const { return m_pageParams; }

private:
    QStringList m_pageNames;
    QStringList m_pageParams;
};

struct ArchiveLine {
    QString name;
    QString params;
};
ArchiveLine parseArchiveLine(const QString& line);

// The comma-separated fields of a parameter text, each trimmed, at most 100.
// The last field ends at the end of the text as if a comma followed it.
QStringList parameterFields(const QString& params);

// Keywords ("gc", "gq", "extra", "norm") are lower-case substring tests on
// the raw parameter text, the subtitle included.
bool hasKeyword(const QString& params, const QString& keyword);

// The subtitle: the trimmed text up to its first ";", then up to its first ",".
QString subtitleOf(const QString& params);

// A page's own transition: "gc", one separator character, then exactly two
// integers (kind 0..8, speed 1..9). Anything else leaves the settings alone.
struct PageTransition {
    int kind = 0;
    int speed = 0;
};
std::optional<PageTransition> pageTransition(const QString& params);

// Colours and size of a drawn title page from its fields 1 and 2.
struct TitleStyle {
    bool navyOnInfo = false; // "1": navy text on the info colour; else white on RGB(64,64,64)
    int fontSize = 16;       // 8..36, 16 for anything else
};
TitleStyle titleStyle(const QStringList& fields);

// Integer of a parameter field (C locale, blanks around allowed).
std::optional<int> fieldInteger(const QString& field);

// Section markers of the sectioned show files.
QString titleMarker(const QString& lowerPageName); // "titel3.jpg" -> "#3"
QString pageMarker(int pageNumber);                // script.txt, search.txt: "#7"
QString infoMarker(int pageNumber);                // infotext.rtf: "#07", "#12"

// The text of a section: from `skip` characters after the first occurrence of
// `marker` that does not go on with a digit (a negative skip takes in the
// marker itself) up to the next "#" (or the end). nullopt when the marker is
// missing.
std::optional<QString> sectionText(const QString& text, const QString& marker, int skip);

// The title text of a page as lines: the section of titel.txt after its marker line.
std::optional<QStringList> titleLines(const QString& titleText, const QString& lowerPageName);

} // namespace runner
