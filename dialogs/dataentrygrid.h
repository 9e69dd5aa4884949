#pragma once
// The logic of the data entry grid TForm27: one row of cells that a script's
// input statement fills with current values, the Enter rule that checks a
// cell and moves on, the result read after closing, and the geometry of the
// window for a screen. The window only displays it and forwards its keys.

#include "system/screeninfo.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace dialogs {

// A comma list as the input statements hand it over: a "," is appended when
// the text does not end with one, then every part before a "," is one item,
// trimmed; empty parts give empty items. At most `maxItems` items are kept.
QStringList splitCommaList(const QString& text, int maxItems = 200);

// Whether `text` is a decimal number as the run-time conversion reads one:
// leading blanks, a sign, digits with a decimal point, an exponent.
bool isDecimalNumber(const QString& text);

struct DataEntryLayout {
    // Creation (fixed for the program run).
    int gridLeft = 5;
    int gridTop = 5;
    int gridHeight = 0;
    int rowHeight = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int savedGridWidth = 0;
    int labelLeft = 5;
    int labelTop = 0;
    int windowFontSize = 0;
    int gridFontSize = 0;
    // Activation (for the prepared column count and the shown prompt).
    int gridWidth = 0; // the grid has no frame: its width is its client width
    int columnWidth = 0;
    int buttonLeft = 0;
    int bevelLeft = 0;
    int bevelTop = 0;
    int bevelWidth = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

class DataEntryGrid {
public:
    enum Kind { Variables = 1, PlanePoint = 2, SpacePoint = 3 };

    // Design sizes at 1024 x 768 and 96 dots per inch.
    static constexpr int kDesignWidth = 472;
    static constexpr int kDesignHeight = 120;
    static constexpr int kDesignGridWidth = 400;
    static constexpr int kDesignRowHeight = 34;
    static constexpr int kDesignGridLines = 2;
    static constexpr int kDesignButtonWidth = 60;
    static constexpr int kMaxColumns = 200;

    // Creation: the layout for the screen and the work area's font size.
    DataEntryGrid(const platform::ScreenInfo& screen, int baseFontSize);

    // Sets up a request: n columns (1..200), the names (kept, not shown), the
    // prompt (kind 1; kinds 2 and 3 name the point) and the prefilled values.
    void prepareDataEntry(int kind, int n, const QString& names, const QString& prompt,
                          const QString& values);

    // Activation: the geometry for the prepared columns, with the prompt
    // label at `labelSize`. Makes column 0 current and the grid focused.
    const DataEntryLayout& activate(QSize labelSize);

    int kind() const { return m_kind; }
    int columnCount() const { return m_columns; }
    const QStringList& names() const { return m_names; }
    const QString& prompt() const { return m_prompt; }
    QString cell(int column) const;
    void setCell(int column, const QString& text);
    int currentColumn() const { return m_current; }
    void setCurrentColumn(int column);
    bool buttonFocused() const { return m_buttonFocused; }
    void setButtonFocused(bool focused) { m_buttonFocused = focused; }

    // Enter in the current cell: decimal commas become points; a number moves
    // on (past the last column to the button, column 0 current again); any
    // other text is emptied and the cell stays current.
    void enterInCell();
    // Double click with the calculator's value (already fetched by the window).
    void takeCalculatorValue(const QString& value) { setCell(m_current, value); }
    // Whether a double click opens the calculator first (the input asked with "?").
    bool calculatorOnDoubleClick() const { return m_calculator; }
    void setCalculatorOnDoubleClick(bool on) { m_calculator = on; }

    // Closing, any way: the cells trimmed, commas made points, joined by ",";
    // every cell becomes a single blank. Also stored as result().
    QString close();
    const QString& result() const { return m_result; }

    const DataEntryLayout& layout() const { return m_layout; }

private:
    DataEntryLayout m_layout;
    int m_kind = Variables;
    int m_columns = 1;
    QStringList m_names;
    QStringList m_values;
    QString m_prompt;
    QStringList m_cells{QString()};
    int m_current = 0;
    bool m_buttonFocused = false;
    bool m_calculator = false;
    QString m_result;
};

} // namespace dialogs
