/*
 * Maps a picked item to the digit a script gets. The count must be set before activate(), which
 * builds the items and geometry and clears the last pick; pick() or escape() then records the
 * answer, and close() translates it.
 */
#include "dialogs/selectionbox.h"

#include "dialogs/dialogscaling.h"

#include <algorithm>

namespace dialogs {

SelectionBox::SelectionBox(const platform::ScreenInfo& screen, int baseFontSize) {
    SelectionLayout& l = m_layout;
    l.windowFontSize = windowFontSize(screen, baseFontSize);
    l.groupFontSize = baseFontSize + (screen.dotsPerInch > 96 ? 4 : 2);
    l.labelFontSize = l.groupFontSize;
    l.groupBold = true;
    if (screen.height > 1000) {
        l.groupBold = false;
        l.labelFontSize = baseFontSize - 2;
    }
    const ScaledWindow window = scaleToScreen(screen, kDesignWidth, kDesignHeight, kDesignGroupWidth);
    l.groupLeft = 5;
    l.groupTop = 0;
    l.groupHeight = 56;
    l.labelLeft = 5;
    l.labelTop = l.groupTop + l.groupHeight + 10;
    l.savedGroupWidth = window.stretchWidth;
}

void SelectionBox::setSelectionCount(int count) {
    m_count = (count >= 1 && count <= 9) ? count : 1;
}

const SelectionLayout& SelectionBox::activate(QSize labelSize) {
    SelectionLayout& l = m_layout;
    m_items.clear();
    for (int i = 1; i <= m_count; ++i)
        m_items << QString::number(i);
    m_items << QStringLiteral("0");
    l.columns = m_count + 1;
    // An eighth of the creation width goes to each item: with 400 and a count of 3, four items
    // take 50 each, 200 in all.
    l.groupWidth = (l.savedGroupWidth / 8) * (m_count + 1);
    const int right =
        l.groupWidth < labelSize.width() ? l.labelLeft + labelSize.width() : l.groupLeft + l.groupWidth;
    l.clientWidth = 10 + right;
    l.clientHeight = l.labelTop + labelSize.height() + 15;
    m_selected = -1;
    m_escaped = false;
    return l;
}

int SelectionBox::close() {
    // With a count of 3, index 0 gives 1, and index 3, the item "0", gives 4, which equals columns
    // and becomes 0. No pick is -1 and gives 0 as well. Esc is tested last, so it overrides a
    // pick.
    int r = m_selected + 1;
    if (r == m_layout.columns) r = 0;
    if (m_escaped) r = -1;
    m_result = r;
    return r;
}

} // namespace dialogs
