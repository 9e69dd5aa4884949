// The selection box's logic: items, the picked result, fonts and geometry.

#include "dialogs/selectionbox.h"

#include <gtest/gtest.h>

using dialogs::SelectionBox;
using platform::ScreenInfo;

// A count out of range falls back to 1 and isn't clamped: 10 gives the items "1" and "0", not nine
// choices. The items are read after activate, once the new count is in force.
TEST(SelectionBox, ItemsAreOneToNThenZero) {
    SelectionBox box(ScreenInfo::of(1024, 768), 12);
    box.setSelectionCount(3);
    box.activate(QSize(50, 20));
    EXPECT_EQ(box.items(), (QStringList{"1", "2", "3", "0"}));
    for (int outside : {0, 10, -4}) {
        box.setSelectionCount(outside);
        box.activate(QSize(50, 20));
        EXPECT_EQ(box.items(), (QStringList{"1", "0"})) << outside;
    }
}

// An item index k gives k + 1, except for the last item, "0": with a count of 3, index 2 gives 3
// and index 3 gives 0. No pick also gives 0, and an escape wins over a pick, so the last row gives
// -1.
TEST(SelectionBox, ResultOfEachWayOfClosing) {
    SelectionBox box(ScreenInfo::of(1024, 768), 12);
    box.setSelectionCount(3);
    struct Row {
        int pick; // item index, -1 for none
        bool escape;
        int result;
    } rows[] = {{2, false, 3}, {0, false, 1}, {3, false, 0}, {-1, false, 0}, {1, true, -1}};
    for (const Row& r : rows) {
        box.activate(QSize(50, 20)); // clears the pick and the escape flag
        if (r.pick >= 0) box.pick(r.pick);
        if (r.escape) box.escape();
        EXPECT_EQ(box.close(), r.result) << r.pick;
        EXPECT_EQ(box.selectionResult(), r.result);
    }
}

// The client width is the wider of group and label plus 15: 200 + 15 = 215, but 300 + 15 = 315 for
// the wide label. The division comes first and drops the remainder: 502 / 8 = 62, times 2 is 124.
TEST(SelectionBox, GeometryFollowsTheCountAndTheLabel) {
    struct Row {
        ScreenInfo screen;
        int count;
        QSize label;
        int groupWidth, clientWidth;
    } rows[] = {
        {ScreenInfo::of(1024, 768), 3, QSize(100, 20), 200, 215}, // (400 div 8) * 4
        {ScreenInfo::of(1024, 768), 1, QSize(100, 20), 100, 115},
        {ScreenInfo::of(1024, 768), 3, QSize(300, 20), 200, 315}, // the label is wider
        {ScreenInfo::of(1280, 1024), 1, QSize(10, 20), 124, 139}, // window 512: group 502
        {ScreenInfo::of(1920, 1080), 9, QSize(10, 20), 500, 515}, // height scaling keeps 400
    };
    for (const Row& r : rows) {
        SelectionBox box(r.screen, 12);
        box.setSelectionCount(r.count);
        const dialogs::SelectionLayout& l = box.activate(r.label);
        EXPECT_EQ(l.columns, r.count + 1);
        EXPECT_EQ(l.groupWidth, r.groupWidth) << r.screen.width << " n=" << r.count;
        EXPECT_EQ(l.clientWidth, r.clientWidth) << r.screen.width << " n=" << r.count;
        EXPECT_EQ(l.clientHeight, 66 + r.label.height() + 15);
    }
}

TEST(SelectionBox, FontsByScreen) {
    struct Row {
        ScreenInfo screen;
        int window, group, label;
        bool bold;
    } rows[] = {
        {ScreenInfo::of(1024, 768), 12, 14, 14, true},
        {ScreenInfo::of(1024, 768, 120), 12, 16, 16, true},
        {ScreenInfo::of(1920, 1080), 10, 14, 10, false},
        {ScreenInfo::of(1600, 1280), 9, 14, 10, false},
    };
    for (const Row& r : rows) {
        // The fonts depend on the screen and the base size alone, so the layout can be asked for
        // them without an activation.
        const SelectionBox box(r.screen, 12);
        const dialogs::SelectionLayout& l = box.layout();
        EXPECT_EQ(l.windowFontSize, r.window) << r.screen.height;
        EXPECT_EQ(l.groupFontSize, r.group) << r.screen.height;
        EXPECT_EQ(l.labelFontSize, r.label) << r.screen.height;
        EXPECT_EQ(l.groupBold, r.bold) << r.screen.height;
    }
}
