/*
 * Checks the two parsing steps that come before a page script draws: parseDirective decides from a
 * name and its fields whether a directive may run, and scriptSectionLines cuts the lines of one
 * page out of the script text. Both return an optional, so a refused directive or an absent
 * section differs from an empty result. Nothing is drawn here.
 */
#include "runner/pagescript/directive.h"
#include "runner/pagescript/pagescriptrunner.h"

#include <gtest/gtest.h>

using namespace runner::pagescript;

namespace {
// Trims the fields after splitting, so blanks around a comma do not reach the parser.
QStringList split(const char* text) {
    QStringList fields = QString::fromUtf8(text).split(QLatin1Char(','));
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}
} // namespace

TEST(Directive, ArgumentRule) {
    struct Case {
        const char* name;
        const char* args; // comma-separated
        bool runs;
        const char* why;
    };
    // The parser judges the number and form of the arguments, not their range: izoom with 0
    // repeats and blob with 5 pass. A text may spread over further fields, while a file name must
    // be a single one, which is why pip with two files is refused.
    const Case cases[] = {
        {"img", "1, 10, 100, 0", true, "four integers"},
        {"img", "1, 10, 100", false, "too few"},
        {"img", "1, 10, 100, 0, 5", false, "too many"},
        {"img", "1, 10, 1.5, 0", false, "a non-integer"},
        {"img", "1, 10, x, 0", false, "a word"},
        {" IMG ", "1, 10, 100, 0", true, "name trimmed and lower-cased"},
        {"text", "24, 2, 100, 50, Hallo", true, "four integers and a text"},
        {"text", "24, 2, 100, 50", false, "no text field"},
        {"text", "24, 2, 100, x, Hallo", false, "a non-integer before the text"},
        {"line", "5, 1, 0, 0, 10, 10, 10, 10", true, "eight integers"},
        {"line", "5, 1, 0, 0, 10, 10, 10", false, "seven"},
        {"rect", "3, 2, 0, 0, 10, 10", true, "six integers"},
        {"rect", "3, 2, 0, 0, 10, 10, 1", false, "seven"},
        {"izoom", "150, 10, 0, 0, 10, 10, 0", true, "repeats 0 is reset later, not refused"},
        {"izoom", "150, 10, 0, 0, 10, 10", false, "six"},
        {"pip", "100, 0, 0, 5, 5, bild.jpg", true, "five integers and a file"},
        {"pip", "100, 0, 0, 5, 5", false, "no file"},
        {"pip", "100, 0, 0, 5, 5, a.jpg, b.jpg", false, "two files"},
        {"blob", "5", true, "out of range is reset later"},
        {"blob", "", false, "no count"},
        {"zoom", "-200, 10", true, "two integers"},
        {"zoom", "200", false, "one"},
        {"sc", "musik.mp3", true, "a file"},
        {"sc", "", false, "no file"},
        {"time", "0", true, "one integer"},
        {"time", "0, 1", false, "two"},
        {"gc", "3, 5", true, "the transition setting of the page"},
        {"kreis", "1", false, "not a directive"},
    };
    for (const Case& c : cases) {
        // Splitting an empty string gives one empty field, not none, so the cases without
        // arguments need a list of their own.
        const QStringList args = QString::fromUtf8(c.args).isEmpty() ? QStringList() : split(c.args);
        EXPECT_EQ(parseDirective(QString::fromUtf8(c.name), args).has_value(), c.runs)
            << c.name << ": " << c.why;
    }
}

TEST(Directive, TextKeepsItsCommasAndNumbersComeInOrder) {
    // The text arrives as two trimmed fields, "Hallo" and "Welt", and is joined again with a bare
    // comma: the comma survives, the blank after it does not.
    const auto d = parseDirective(QStringLiteral("text"), split("24, 2, 100, 50, Hallo, Welt"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, QStringLiteral("Hallo,Welt"));
    EXPECT_EQ(d->numbers, (std::vector<int>{24, 2, 100, 50}));
}

TEST(ScriptSection, MarkerLineDroppedMissingSectionAndNoMixUpOfOneAndTwelve) {
    // Page 12 comes first and there is no section for page 1, so a plain search for "#1" would hit
    // "#12". The words after the number belong to the marker line and are dropped with it.
    const QString script =
        QStringLiteral("#12 zwölf\r\nrect, 1, 0, 0, 0, 5, 5\r\n#2\r\ntime, 0\r\nblob, 50\r\n#3");
    EXPECT_FALSE(scriptSectionLines(script, 1)) << "#1 must not find the section of page 12";
    EXPECT_FALSE(scriptSectionLines(script, 4));
    EXPECT_EQ(*scriptSectionLines(script, 12), QStringList{QStringLiteral("rect, 1, 0, 0, 0, 5, 5")});
    EXPECT_EQ(*scriptSectionLines(script, 2),
              (QStringList{QStringLiteral("time, 0"), QStringLiteral("blob, 50")}));
    // A marker with nothing after it is a section without lines, unlike page 4, which has no
    // section.
    EXPECT_EQ(*scriptSectionLines(script, 3), QStringList());
    // The reverse case: "#12" has to end section 1 like any other marker, and its "time, 7" must
    // not be returned.
    EXPECT_EQ(*scriptSectionLines(QStringLiteral("#1\r\ntime, 5\r\n#12\r\ntime, 7"), 1),
              QStringList{QStringLiteral("time, 5")});
}
