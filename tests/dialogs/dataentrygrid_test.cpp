// The data entry grid's logic: the comma lists, the Enter rule, the closing
// result and the geometry for n = 1 and n = 3 on the screens the program knows.

#include "dialogs/dataentrygrid.h"

#include <gtest/gtest.h>

using dialogs::DataEntryGrid;
using platform::ScreenInfo;

TEST(DataEntryGrid, CommaListsAddTheFinalCommaAndKeepEmptyItems) {
    EXPECT_EQ(dialogs::splitCommaList(QStringLiteral(" a , b")), (QStringList{"a", "b"}));
    EXPECT_EQ(dialogs::splitCommaList(QStringLiteral("a,b,")), (QStringList{"a", "b"}));
    EXPECT_EQ(dialogs::splitCommaList(QStringLiteral("2,,7")), (QStringList{"2", "", "7"}));
    EXPECT_EQ(dialogs::splitCommaList(QString()), QStringList{""});
    EXPECT_EQ(dialogs::splitCommaList(QStringLiteral("1,").repeated(300)).size(), 200);
}

TEST(DataEntryGrid, PromptForVariablesOrForAPoint) {
    DataEntryGrid grid(ScreenInfo::of(1024, 768), 12);
    grid.prepareDataEntry(DataEntryGrid::Variables, 2, QStringLiteral("a,b"), QStringLiteral("Werte:"),
                          QStringLiteral("1.50,2"));
    EXPECT_EQ(grid.prompt(), QStringLiteral("Werte:"));
    EXPECT_EQ(grid.cell(0), QStringLiteral("1.50"));
    EXPECT_EQ(grid.cell(1), QStringLiteral("2"));
    EXPECT_EQ(grid.names(), (QStringList{"a", "b"}));

    grid.prepareDataEntry(DataEntryGrid::SpacePoint, 3, QStringLiteral("P"), QStringLiteral("ignored"),
                          QStringLiteral("1,2"));
    EXPECT_EQ(grid.prompt(), QStringLiteral("Koordinaten von Punkt (Vektor) P"));
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.cell(2), QString()) << "fewer values than columns leave a cell empty";
}

TEST(DataEntryGrid, EnterChecksTheCellAndMovesOn) {
    DataEntryGrid grid(ScreenInfo::of(1024, 768), 12);
    grid.prepareDataEntry(DataEntryGrid::Variables, 3, QStringLiteral("a,b,c"), QString(), QString());
    struct Step {
        const char* typed;
        const char* cellAfter;
        int currentAfter;
        bool buttonAfter;
    } steps[] = {
        {"abc", "", 0, false},        // not a number: emptied, stays
        {"", "", 0, false},           // an empty cell is no number either
        {"1,5", "1.5", 1, false},     // decimal comma becomes a point, moves on
        {" -2e3", " -2e3", 2, false}, // leading blank, sign and exponent are fine
        {"7.", "7.", 0, true},        // past the last column: the button, column 0 current
    };
    for (const Step& s : steps) {
        const int column = grid.currentColumn();
        grid.setCell(column, QString::fromLatin1(s.typed));
        grid.enterInCell();
        EXPECT_EQ(grid.cell(column), QString::fromLatin1(s.cellAfter)) << s.typed;
        EXPECT_EQ(grid.currentColumn(), s.currentAfter) << s.typed;
        EXPECT_EQ(grid.buttonFocused(), s.buttonAfter) << s.typed;
    }
}

TEST(DataEntryGrid, ClosingJoinsTrimmedCellsAndBlanksThem) {
    DataEntryGrid grid(ScreenInfo::of(1024, 768), 12);
    grid.prepareDataEntry(DataEntryGrid::Variables, 3, QStringLiteral("a,b,c"), QString(),
                          QStringLiteral("2, ,7"));
    grid.setCell(0, QStringLiteral(" 2,5 ")); // a decimal comma typed without Enter
    EXPECT_EQ(grid.close(), QStringLiteral("2.5,,7"));
    EXPECT_EQ(grid.result(), QStringLiteral("2.5,,7"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(grid.cell(k), QStringLiteral(" "));
}

struct GridGeometry {
    ScreenInfo screen;
    int columns;
    int gridWidth, columnWidth, buttonLeft, windowFont, gridFont;
    const char* why;
};

class DataEntryGeometry : public ::testing::TestWithParam<GridGeometry> {};

TEST_P(DataEntryGeometry, FollowsTheScreenAndTheColumnCount) {
    const GridGeometry& g = GetParam();
    DataEntryGrid grid(g.screen, 12);
    grid.prepareDataEntry(DataEntryGrid::Variables, g.columns, QString(), QStringLiteral("x"), QString());
    const dialogs::DataEntryLayout& l = grid.activate(QSize(40, 20));
    EXPECT_EQ(l.gridWidth, g.gridWidth) << g.why;
    EXPECT_EQ(l.columnWidth, g.columnWidth) << g.why;
    EXPECT_EQ(l.buttonLeft, g.buttonLeft) << g.why;
    EXPECT_EQ(l.windowFontSize, g.windowFont) << g.why;
    EXPECT_EQ(l.gridFontSize, g.gridFont) << g.why;
    if (g.columns == 1) {
        EXPECT_EQ(l.columnWidth, l.gridWidth) << "one column fills the row";
        EXPECT_EQ(l.buttonLeft, l.gridLeft + l.gridWidth + 2) << "button right of the grid";
    } else {
        // The button stands in the free last column, in front of the grid.
        EXPECT_GE(l.buttonLeft, l.gridLeft + g.columns * l.columnWidth);
        EXPECT_LT(l.buttonLeft, l.gridLeft + l.gridWidth);
    }
    EXPECT_EQ(l.bevelWidth, l.buttonLeft + l.buttonWidth - 2);
    EXPECT_EQ(l.clientWidth, l.buttonLeft + l.buttonWidth + 10);
    EXPECT_EQ(l.clientHeight, l.labelTop + 20 + 15);
}

// Saved grid width 400 and button 60 at 1024 x 768; a screen taller than
// 0.625 of its width widens the window (and the grid with it); wider screens
// scale the height only. 96 / 120 dpi shrinks everything by 0.8.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, DataEntryGeometry, ::testing::Values(
    GridGeometry{ScreenInfo::of(1024, 768), 1, 130, 130, 137, 12, 15, "400 / 4 + 30"},
    GridGeometry{ScreenInfo::of(1024, 768), 3, 330, 82, 255, 12, 15, "300 + 30, four columns"},
    GridGeometry{ScreenInfo::of(1280, 1024), 1, 160, 160, 167, 10, 13, "grid 518: 129.5 rounds to 130"},
    GridGeometry{ScreenInfo::of(1280, 1024), 3, 418, 104, 321, 10, 13, "388.5 rounds to 388"},
    GridGeometry{ScreenInfo::of(1920, 1080), 3, 330, 82, 255, 10, 13, "height scaling keeps the grid"},
    GridGeometry{ScreenInfo::of(2560, 1440), 1, 130, 130, 137, 8, 11, "font base - 4 above 1400"},
    GridGeometry{ScreenInfo::of(1024, 768, 120), 3, 264, 66, 204, 12, 15, "120 dpi: grid 320, button 48"}));
// clang-format on

TEST(DataEntryGrid, ALongPromptWidensTheWindow) {
    DataEntryGrid grid(ScreenInfo::of(1024, 768), 12);
    grid.prepareDataEntry(DataEntryGrid::Variables, 1, QString(), QStringLiteral("long"), QString());
    EXPECT_EQ(grid.activate(QSize(600, 20)).clientWidth, 5 + 600 + 10);
}
