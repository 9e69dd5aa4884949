#pragma once
// The logic of the selection box TForm28: a row of choices "1" .. "n" and
// "0" with a question below; one pick closes it. Geometry for a screen, the
// fonts, and the result read after closing. The window only displays it.

#include "system/screeninfo.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace dialogs {

struct SelectionLayout {
    // Creation.
    int windowFontSize = 0;
    int groupFontSize = 0;
    bool groupBold = true;
    int labelFontSize = 0;
    int groupLeft = 5;
    int groupTop = 0;
    int groupHeight = 56;
    int labelLeft = 5;
    int labelTop = 66;
    int savedGroupWidth = 0;
    // Activation.
    int groupWidth = 0;
    int columns = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

class SelectionBox {
public:
    // Design sizes at 1024 x 768 and 96 dots per inch.
    static constexpr int kDesignWidth = 410;
    static constexpr int kDesignHeight = 110;
    static constexpr int kDesignGroupWidth = 400;

    SelectionBox(const platform::ScreenInfo& screen, int baseFontSize);

    // What the script sets before showing the box; a count outside 1..9 is 1.
    void setSelectionText(const QString& text) { m_text = text; }
    const QString& selectionText() const { return m_text; }
    void setSelectionCount(int count);
    int selectionCount() const { return m_count; }

    // Activation: the items "1" .. "n", "0", the geometry for the question
    // label at `labelSize`; nothing is selected and the escape flag is cleared.
    const SelectionLayout& activate(QSize labelSize);
    const QStringList& items() const { return m_items; }

    // A pick (item index from 0) or Esc; either closes the box.
    void pick(int index) { m_selected = (index >= 0 && index < m_items.size()) ? index : -1; }
    void escape() { m_escaped = true; }
    int selectedIndex() const { return m_selected; }

    // Closing, any way: the picked digit, 0 for the item "0" or no pick, -1 after Esc.
    int close();
    int selectionResult() const { return m_result; }

    const SelectionLayout& layout() const { return m_layout; }

private:
    SelectionLayout m_layout;
    QString m_text;
    int m_count = 1;
    QStringList m_items;
    int m_selected = -1;
    bool m_escaped = false;
    int m_result = 0;
};

} // namespace dialogs
