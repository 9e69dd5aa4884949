// The keys of the embedded panel, one named row per key with what it must do,
// and the [W] restore after an alternative run.

#include "panelrig.h"

#include "runner/quadrixpanel/paneltexts.h"
#include "system/textfile.h"

#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>

using namespace runner::quadrixpanel;
using paneltest::PanelRig;

namespace {

// The last line that formatting adds to the text holds one space and is not empty, so the expected
// lists must name it exactly.
const QString kBlank = QStringLiteral(" ");

// One row of the table: the panel's state before the key, the answers to its dialogs, and a check
// that runs after the key. The rows fill the fields by position, so a new field or another order
// means changing every row.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QStringList text; // the panel before the key
    int caretLine;
    QStringList answers; // what the dialogs answer, "%dir%" is the test folder
    bool helpShown;
    // Gets the whole rig, so a row can go on after the first key, for example press F4 a second
    // time.
    std::function<void(PanelRig&)> check;
};

// Googletest finds this overload through the namespace of KeyCase and prints the row's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelKeys : public ::testing::TestWithParam<KeyCase> {};

// Builds a new rig for each row, so no row sees text, dialogs or counters of another. The key is
// pressed once here, before the row's check runs.
TEST_P(PanelKeys, DoesWhatTheKeyStandsFor) {
    const KeyCase& c = GetParam();
    PanelRig rig;
    rig.panel.startPage(c.text.join(QLatin1Char('\n')));
    // The view is set after startPage, so the row's values hold whatever startPage did to them.
    // focusRequested is cleared so that a true value seen later comes from the key.
    rig.panel.view().caretLine = c.caretLine;
    rig.panel.view().helpVisible = c.helpShown;
    rig.panel.view().focusRequested = false;
    rig.panel.setHelpLines({QStringLiteral("KOR(b,r)  Koordinatensystem")});
    // The test folder exists only once the rig is built, so "%dir%" is replaced here, on a copy
    // because the row is const.
    for (const QString& answer : c.answers)
        rig.dialogs().addAnswer(QString(answer).replace(QLatin1String("%dir%"), rig.dir.path()));
    // True means the panel has taken the key; keys it leaves alone return false, as
    // OtherKeysAndCtrlAreNotThePanels checks.
    EXPECT_TRUE(rig.panel.keyUp(c.key, c.modifiers));
    c.check(rig);
}

QStringList messages(PanelRig& rig) {
    return rig.dialogs().messages();
}

const KeyCase kKeys[] = {
    {"F1_writes_the_result_line_below_the_caret_line",
     Qt::Key_F1,
     {},
     {".a = 3", "a * 4 =", "", "end."},
     1,
     {},
     false,
     [](PanelRig& rig) {
         // ".a = 3" is not run, so a is still 0 and the result is 0 * 4 = 0.00, not 12.00. The
         // result joins the term on the caret line, and the empty line after it goes.
         EXPECT_EQ(rig.panel.lines(), (QStringList{".a = 3", "a*4 = 0.00", "end."}));
         EXPECT_EQ(rig.quadrix.variables.get('a'), 0.0) << "F1 evaluates only its own line";
     }},
    {"F2_clears_text_and_graphic_on_yes",
     Qt::Key_F2,
     {},
     {"kor(10,2)", "end."},
     0,
     {"ja"},
     false,
     [](PanelRig& rig) {
         ASSERT_EQ(rig.dialogs().records().size(), 1u);
         EXPECT_EQ(rig.dialogs().records()[0].text,
                   QStringLiteral(" Mathematik-Editor wirklich löschen ?        "));
         EXPECT_EQ(rig.dialogs().records()[0].caption, QStringLiteral("Frage"));
         EXPECT_TRUE(rig.panel.document().isEmpty());
         EXPECT_FALSE(rig.panel.view().graphicVisible);
         // The host counts the calls, so this proves that the picture itself was cleared once and
         // not merely hidden.
         EXPECT_EQ(rig.host.graphicClears, 1);
         EXPECT_EQ(rig.panel.document().defaultFont().family(), QStringLiteral("Courier New"));
     }},
    {"F2_keeps_everything_on_no",
     Qt::Key_F2,
     {},
     {"kor(10,2)", "end."},
     0,
     {"nein"},
     false,
     [](PanelRig& rig) {
         EXPECT_EQ(rig.panel.lines(), (QStringList{"kor(10,2)", "end."}));
         EXPECT_TRUE(rig.panel.view().graphicVisible);
         EXPECT_EQ(rig.host.graphicClears, 0);
     }},
    {"F3_compresses_formats_and_hides_the_graphic",
     Qt::Key_F3,
     {},
     {"kor(10,2)", "    z = 12.00", "    s = 2", "end."},
     2,
     {},
     false,
     [](PanelRig& rig) {
         EXPECT_EQ(rig.panel.lines(), (QStringList{"kor(10,2)", "", "end.", kBlank}));
         EXPECT_EQ(rig.panel.view().caretLine, 0);
         EXPECT_FALSE(rig.panel.view().graphicVisible);
         EXPECT_EQ(rig.host.graphicClears, 1);
         // At the start of a block that has text, charFormat gives the format of the first
         // character, here the added blank.
         QTextCursor c(rig.panel.document().lastBlock());
         EXPECT_TRUE(c.charFormat().font().bold());
         EXPECT_EQ(c.charFormat().font().pointSize(), 12);
     }},
    {"F4_toggles_the_graphic",
     Qt::Key_F4,
     {},
     {"end."},
     0,
     {},
     false,
     [](PanelRig& rig) {
         // The table test has already pressed F4 once, so the graphic is hidden at this point and
         // the next press shows it again.
         EXPECT_FALSE(rig.panel.view().graphicVisible);
         rig.panel.keyUp(Qt::Key_F4, {});
         EXPECT_TRUE(rig.panel.view().graphicVisible);
     }},
    {"F5_toggles_the_help_and_gives_the_focus_back",
     Qt::Key_F5,
     {},
     {"end."},
     0,
     {},
     false,
     [](PanelRig& rig) {
         EXPECT_TRUE(rig.panel.view().helpVisible);
         EXPECT_TRUE(rig.panel.view().focusRequested);
         rig.panel.keyUp(Qt::Key_F5, {});
         EXPECT_FALSE(rig.panel.view().helpVisible);
     }},
    {"F6_prints_the_shown_help",
     Qt::Key_F6,
     {},
     {"end."},
     0,
     {},
     true,
     [](PanelRig& rig) {
         // The printed lines are those the test passed to setHelpLines; the row sets helpShown
         // because F6 prints nothing while the help is hidden.
         ASSERT_EQ(rig.dialogs().printed().size(), 1u);
         EXPECT_EQ(rig.dialogs().printed()[0].lines,
                   QStringList{QStringLiteral("KOR(b,r)  Koordinatensystem")});
     }},
    {"F6_without_the_help_prints_nothing",
     Qt::Key_F6,
     {},
     {"end."},
     0,
     {},
     false,
     [](PanelRig& rig) { EXPECT_TRUE(rig.dialogs().printed().empty()); }},
    {"F7_asks_the_name_and_saves_in_the_panel_folder",
     Qt::Key_F7,
     {},
     {"3 * 4 =", "end."},
     0,
     {"mskript.txt", "%dir%/mskript"},
     false,
     [](PanelRig& rig) {
         const auto& asked = rig.dialogs().records();
         ASSERT_GE(asked.size(), 1u);
         EXPECT_EQ(asked[0].text, QStringLiteral("Gewünschten Dateinamen eingeben"));
         bool ok = false;
         // The first answer went to the name question, the second was the chosen path without an
         // extension. The file must still be mskript.txt, with CR LF after the last line too.
         EXPECT_EQ(platform::readCp1252File(rig.path(QStringLiteral("mskript.txt")), &ok),
                   QStringLiteral("3 * 4 =\r\nend.\r\n"));
         EXPECT_TRUE(ok) << "the default extension txt is added";
         // The folder of the chosen path is remembered in panelFolder.
         EXPECT_EQ(rig.panel.files().panelFolder, rig.dir.path());
         EXPECT_FALSE(rig.panel.view().graphicVisible);
         EXPECT_TRUE(rig.panel.view().editable);
     }},
    {"F8_loads_compresses_and_formats",
     Qt::Key_F8,
     {},
     {"alt"},
     0,
     {"", "%dir%/missing.txt"},
     false,
     [](PanelRig& rig) {
         // The empty answer belongs to the hint and the missing file to the open dialog, so the
         // hint comes first and the error second.
         EXPECT_EQ(messages(rig), (QStringList{firstLoadHintText(), QStringLiteral("Daten-Fehler")}));
         EXPECT_EQ(rig.dialogs().records().back().caption, QStringLiteral("Problem"));
         EXPECT_EQ(rig.panel.lines(), QStringList{QStringLiteral("alt")}) << "a failed load keeps the text";

         platform::writeCp1252Lines(
             rig.path(QStringLiteral("geladen.txt")),
             {QStringLiteral("kor(10,2)"), QStringLiteral("    z = 12.00"), QStringLiteral("end.")});
         // One answer is enough this time, since the hint no longer comes and the path goes
         // straight to the open dialog.
         rig.dialogs().addAnswer(rig.path(QStringLiteral("geladen.txt")));
         rig.panel.keyUp(Qt::Key_F8, {});
         EXPECT_EQ(messages(rig).size(), 2) << "the hint comes once in a run";
         EXPECT_EQ(rig.panel.lines(), (QStringList{"kor(10,2)", "", "end.", kBlank}));
         EXPECT_EQ(rig.panel.view().caretLine, 0);
         EXPECT_EQ(rig.panel.files().lastFileName, QStringLiteral("geladen.txt"));
     }},
    {"F9_loads_demo_17",
     Qt::Key_F9,
     {},
     {"alt"},
     0,
     {"17"},
     false,
     [](PanelRig& rig) {
         ASSERT_EQ(rig.dialogs().records().size(), 1u);
         EXPECT_EQ(rig.dialogs().records()[0].caption, QStringLiteral("Demoskripts"));
         EXPECT_EQ(rig.dialogs().records()[0].text, demoScriptPrompt());
         // The text comes from the demo source set in PanelRig, which puts the number into a short
         // script; its CR LF ends become panel lines and the format adds the blank line.
         EXPECT_EQ(rig.panel.lines(), (QStringList{"// Demo 17", "3 * 17 =", "end.", kBlank}));
     }},
    {"F9_refuses_31",
     Qt::Key_F9,
     {},
     {"alt"},
     0,
     {"31"},
     false,
     [](PanelRig& rig) {
         // The prompt lists 30 scripts, so 31 is the first number past the end. The panel must
         // keep its old text.
         EXPECT_EQ(messages(rig), QStringList{QStringLiteral("Falsche Skript-Nummer !")});
         EXPECT_EQ(rig.panel.lines(), QStringList{QStringLiteral("alt")});
     }},
    {"F9_refuses_a_word",
     Qt::Key_F9,
     {},
     {"alt"},
     0,
     {"drei"},
     false,
     [](PanelRig& rig) { EXPECT_EQ(messages(rig), QStringList{QStringLiteral("Falsche Skript-Nummer !")}); }},
    {"F10_runs_hidden_and_waits_for_W",
     Qt::Key_F10,
     {},
     {"  .a = 3  ", "a * 4 =", "end."},
     0,
     {},
     false,
     [](PanelRig& rig) {
         EXPECT_EQ(messages(rig), QStringList{QStringLiteral("Schalter [<W>] anklicken!")});
         // Unlike F1, F10 runs the whole script, so a is 3 and the result is 3 * 4 = 12.00. The
         // spaces around the first line are trimmed.
         EXPECT_EQ(rig.panel.lines(), (QStringList{".a = 3", "a*4 = 12.00", "end."}));
         EXPECT_TRUE(rig.panel.restorePending());
         EXPECT_FALSE(rig.panel.view().panelVisible);
         EXPECT_FALSE(rig.panel.view().graphicVisible);
         EXPECT_FALSE(rig.panel.view().graphicCentred);
         EXPECT_EQ(rig.host.gapFieldClears, 1);

         ASSERT_TRUE(rig.panel.restore());
         // The term is back as it was typed, without its result, but the first line stays trimmed:
         // the kept text is the one after trimming and before the run.
         EXPECT_EQ(rig.panel.lines(), (QStringList{".a = 3", "a * 4 =", "end."}));
         EXPECT_TRUE(rig.panel.view().panelVisible);
         EXPECT_TRUE(rig.panel.view().focusRequested);
         EXPECT_FALSE(rig.panel.restorePending());
         EXPECT_FALSE(rig.panel.restore()) << "[W] restores once";
     }},
    {"F10_hides_the_panel_before_the_run_draws",
     Qt::Key_F10,
     {},
     {"kor(5,1)", "end."},
     0,
     {},
     false,
     [](PanelRig& rig) {
         EXPECT_FALSE(rig.host.shown.isNull());
         // RecordingHost notes the number of viewChanged calls when the first picture arrives and
         // starts at -1, so 1 means that exactly one call came before any drawing.
         EXPECT_EQ(rig.host.viewChangesAtFirstPicture, 1) << "the window hid the panel before the run drew";
     }},
    {"F11_runs_and_the_picture_reaches_the_media_panel",
     Qt::Key_F11,
     {},
     {"kor(5,1)", ".a = 2", "a + 1 =", "end."},
     0,
     {},
     false,
     [](PanelRig& rig) {
         EXPECT_EQ(rig.panel.lines(), (QStringList{"kor(5,1)", ".a = 2", "a+1 = 3.00", "end."}));
         EXPECT_FALSE(rig.panel.restorePending());
         EXPECT_FALSE(rig.quadrix.state.scriptErrorFlag);
         ASSERT_FALSE(rig.host.shown.isNull());
         EXPECT_EQ(rig.host.shown.size(), rig.quadrix.area.image1.size());
         // A point halfway up the y axis, well away from the x axis, so that a blue pixel here
         // belongs to the y axis.
         const QPoint onYAxis = rig.quadrix.surface().worldToPixel(0, 2.5);
         // KOR draws the axis at w / 2 rounded down, one column left of the pixel of x = 0 here.
         const bool blueAxis = QColor(rig.host.shown.pixel(onYAxis)) == QColor(Qt::blue) ||
                               QColor(rig.host.shown.pixel(onYAxis - QPoint(1, 0))) == QColor(Qt::blue);
         EXPECT_TRUE(blueAxis) << "the y axis that KOR drew";
         // Twenty pixels to the right the picture must be white again, which shows that the blue
         // is a line and not a filled area.
         EXPECT_EQ(QColor(rig.host.shown.pixel(onYAxis + QPoint(20, 0))), QColor(Qt::white));
     }},
    {"ShiftF11_loads_the_start_script",
     Qt::Key_F11,
     Qt::ShiftModifier,
     {"alt"},
     0,
     {},
     false,
     [](PanelRig& rig) {
         QStringList expected = startScriptLines();
         expected.last() = kBlank; // compress joins the last empty line with the format's blank line
         EXPECT_EQ(rig.panel.lines(), expected);
         EXPECT_EQ(rig.host.graphicClears, 1);
         EXPECT_FALSE(rig.panel.view().graphicVisible);
     }},
};

// Googletest allows only letters, digits and underscores in these names and wants them unique, so
// the name of a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, PanelKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's tests run as Table/PanelKeys, so these plain tests can share the name PanelKeys
// without using its fixture. Shift counts only together with F11, so Shift+F2 is refused and the
// text stays.
TEST(PanelKeys, OtherKeysAndCtrlAreNotThePanels) {
    PanelRig rig;
    rig.panel.startPage(QStringLiteral("3 * 4 ="));
    EXPECT_FALSE(rig.panel.keyUp(Qt::Key_F1, Qt::ControlModifier));
    EXPECT_FALSE(rig.panel.keyUp(Qt::Key_F2, Qt::ShiftModifier));
    EXPECT_FALSE(rig.panel.keyUp(Qt::Key_F12, {}));
    EXPECT_FALSE(rig.panel.keyUp(Qt::Key_A, {}));
    EXPECT_EQ(rig.panel.lines(), QStringList{QStringLiteral("3 * 4 =")});
    EXPECT_TRUE(rig.dialogs().records().empty());
}

TEST(PanelKeys, F9AsksOnlyOnAnEditablePanel) {
    PanelRig rig;
    rig.panel.startPage(QStringLiteral("alt"));
    rig.panel.view().editable = false;
    // An answer is queued although none should be used: if F9 did ask, the question would appear
    // in the records.
    rig.dialogs().addAnswer(QStringLiteral("1"));
    rig.panel.keyUp(Qt::Key_F9, {});
    EXPECT_TRUE(rig.dialogs().records().empty());
}

TEST(DemoScriptPrompt, ListsTheTitlesInColumnSevenWithEqualWidths) {
    // The prompt parts its lines with a bare carriage return, so splitting at a line feed would
    // give a single line.
    const QStringList lines = demoScriptPrompt().split(QLatin1Char('\r'));
    // Two heading lines, 30 titles, two gaps and two closing lines make 36. Title n stands at
    // index n + 1 up to 20, and at n + 2 after the first gap, so 10 is at 11 and 21 at 23.
    ASSERT_EQ(lines.size(), 2 + 30 + 2 + 2);
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), lines[0].size()) << line.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" Verschiedene QUADRIX-Skripts auswählen:")));
    // The number is padded so that the title starts at index 7: " [1]" takes three spaces and "
    // [10]" two.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" [1]   Die vier Grundrechenarten")));
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral(" [10]  Prozentrechnungen")));
    EXPECT_TRUE(lines[22].trimmed().isEmpty()) << "a gap after 20";
    EXPECT_TRUE(lines[23].startsWith(QStringLiteral(" [21]  Rechnen mit Vektoren in der Ebene")));
    EXPECT_TRUE(lines[33].trimmed().isEmpty()) << "a gap after 30";
    EXPECT_TRUE(lines[34].startsWith(QStringLiteral(" Ausgewähltes Skript mit [F10] ausführen!")));
}

} // namespace
