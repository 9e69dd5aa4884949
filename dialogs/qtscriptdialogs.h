#pragma once
// The boxes of a script run as the program shows them: the pause box and the
// formula input of the runner, the data entry grid TForm27 and the
// selection box TForm28, all modal at the shared DialogPosition.

#include "quadrix/scriptdialogs.h"

#include <QFont>

class QWidget;

namespace dialogs {

class TForm27;
class TForm28;

class QtScriptDialogs : public quadrix::ScriptDialogs {
public:
    QtScriptDialogs(TForm27& grid, TForm28& selection, const QFont& workAreaFont, int screenHeight,
                    QWidget* parent = nullptr)
        : m_grid(grid), m_selection(selection), m_font(workAreaFont), m_screenHeight(screenHeight),
          m_parent(parent) {}

    bool pause(const QString& message) override;
    quadrix::TextInputResult textInput(const QString& caption, const QString& prompt,
                                       const QString& initialText) override;
    quadrix::DataEntryResult dataEntry(const quadrix::DataEntryRequest& request) override;
    int select(const QString& prompt, int count) override;

private:
    TForm27& m_grid;
    TForm28& m_selection;
    QFont m_font;
    int m_screenHeight;
    QWidget* m_parent;
};

} // namespace dialogs
