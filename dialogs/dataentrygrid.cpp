/*
 * Runs one data request from prefill to result string. The constructor fixes the sizes that depend
 * on the screen, prepareDataEntry() loads cells and prompt, and activate() then derives the
 * geometry from the column count set there. While the grid is open, enterInCell() checks the
 * current cell and moves on, and close() joins the cells into the result and blanks them, so each
 * request needs a new prepareDataEntry().
 */
#include "dialogs/dataentrygrid.h"

#include "dialogs/dialogscaling.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace dialogs {

// The appended comma closes the last item, so the loop has no special case for the tail: "1,2" is
// read as "1,2," and gives "1" and "2". An empty text gives one empty item.
QStringList splitCommaList(const QString& text, int maxItems) {
    QString rest = text;
    if (!rest.endsWith(QLatin1Char(','))) rest += QLatin1Char(',');
    QStringList items;
    qsizetype start = 0;
    for (qsizetype comma = rest.indexOf(QLatin1Char(',')); comma >= 0 && items.size() < maxItems;
         comma = rest.indexOf(QLatin1Char(','), start)) {
        items << rest.mid(start, comma - start).trimmed();
        start = comma + 1;
    }
    return items;
}

// Needs at least one digit in the mantissa: "5." and ".5" pass, while an empty text, a lone "."
// and "1,5" fail. A blank after the number fails too.
bool isDecimalNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[ ]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

DataEntryGrid::DataEntryGrid(const platform::ScreenInfo& screen, int baseFontSize) {
    const ScaledWindow window = scaleToScreen(screen, kDesignWidth, kDesignHeight, kDesignGridWidth);
    DataEntryLayout& l = m_layout;
    l.gridLeft = window.scaled(5);
    l.gridTop = window.scaled(5);
    l.rowHeight = window.scaled(kDesignRowHeight);
    // The lower bound of 1 keeps the grid lines visible when scaling would round them to 0.
    // Unscaled this gives 34 + 2 * 2 = 38.
    l.gridHeight = l.rowHeight + 2 * std::max(1, window.scaled(kDesignGridLines));
    l.buttonWidth = window.scaled(kDesignButtonWidth);
    l.buttonHeight = l.rowHeight;
    l.gridWidth = window.stretchWidth;
    l.buttonLeft = l.gridLeft + l.gridWidth + 2;
    l.clientWidth = l.buttonWidth + l.buttonLeft + 5;
    l.labelLeft = 5;
    l.labelTop = l.gridTop + l.gridHeight + 15;
    // activate() overwrites gridWidth, so the creation width is kept apart and repeated
    // activations don't compound.
    l.savedGridWidth = l.gridWidth;
    l.windowFontSize = windowFontSize(screen, baseFontSize);
    l.gridFontSize = l.windowFontSize + 3;
}

void DataEntryGrid::prepareDataEntry(int kind, int n, const QString& names, const QString& prompt,
                                     const QString& values) {
    m_kind = kind;
    // The upper limit equals the default item limit of splitCommaList(), so a value exists for as
    // many columns as can be shown.
    m_columns = std::clamp(n, 1, kMaxColumns);
    m_names = splitCommaList(names);
    m_values = splitCommaList(values);
    m_prompt = kind == Variables ? prompt : QStringLiteral("Koordinaten von Punkt (Vektor) ") + names;
    m_cells.clear();
    // value(k) yields an empty string past the end, so a short value list leaves the remaining
    // cells empty.
    for (int k = 0; k < m_columns; ++k)
        m_cells << m_values.value(k);
    m_current = 0;
    m_buttonFocused = false;
}

const DataEntryLayout& DataEntryGrid::activate(QSize labelSize) {
    DataEntryLayout& l = m_layout;
    const int n = m_columns;
    const int divisor = n < 2 ? n : n + 1;
    // Four columns take the full creation width, fewer take a share, plus half a button. With 400
    // and a 60 pixel button, n = 2 gives 200 + 30 = 230, split by 3 into columns of 76.
    l.gridWidth = roundToInt(l.savedGridWidth / (4.0 / n)) + l.buttonWidth / 2;
    l.columnWidth = l.gridWidth / divisor;
    // With two or more columns one column width stays free at the end of the
    // row, and the button stands in it.
    l.buttonLeft = n == 1 ? l.gridLeft + l.gridWidth + 2 : l.gridLeft + l.gridWidth - l.columnWidth + 2;
    l.bevelLeft = l.gridLeft;
    l.bevelTop = l.gridTop + l.gridHeight + 5;
    l.bevelWidth = l.buttonLeft + l.buttonWidth - 2;
    l.clientWidth = std::max(l.buttonLeft + l.buttonWidth + 10, l.labelLeft + labelSize.width() + 10);
    l.clientHeight = l.labelTop + labelSize.height() + 15;
    m_current = 0;
    m_buttonFocused = false;
    return l;
}

QString DataEntryGrid::cell(int column) const {
    return m_cells.value(column);
}

// Columns outside the prepared cells are ignored, so callers need no range check of their own.
void DataEntryGrid::setCell(int column, const QString& text) {
    if (column >= 0 && column < m_cells.size()) m_cells[column] = text;
}

void DataEntryGrid::setCurrentColumn(int column) {
    if (column >= 0 && column < m_columns) m_current = column;
}

void DataEntryGrid::enterInCell() {
    QString text = cell(m_current);
    // The comma is replaced before the check because isDecimalNumber() accepts just the point:
    // "1,5" is stored as "1.5" and passes.
    if (text.contains(QLatin1Char(','))) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        setCell(m_current, text);
    }
    if (!isDecimalNumber(text)) {
        setCell(m_current, QString());
        return;
    }
    if (m_current + 1 < m_columns) {
        ++m_current;
    } else {
        m_buttonFocused = true;
        m_current = 0;
    }
}

QString DataEntryGrid::close() {
    QStringList parts;
    for (int k = 0; k < m_columns; ++k) {
        QString text = cell(k).trimmed();
        // The comma separates the items of the result, so one left inside a cell would split it in
        // two: "1,5" and "2" become "1.5,2". Cells are not checked as numbers here; text that
        // never went through enterInCell() is passed on as typed.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        parts << text;
        setCell(k, QStringLiteral(" "));
    }
    m_result = parts.join(QLatin1Char(','));
    return m_result;
}

} // namespace dialogs
