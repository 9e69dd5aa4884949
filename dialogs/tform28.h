#pragma once
// The selection box that QUADRIX selection statements open: a thin window
// over SelectionBox. One pick closes it; Esc (on release) closes it with -1.

#include "dialogs/selectionbox.h"

#include <QDialog>
#include <QFont>

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;

namespace dialogs {

class TForm28 : public QDialog {
    Q_OBJECT
public:
    TForm28(const platform::ScreenInfo& screen, const QFont& workAreaFont, QWidget* parent = nullptr);

    void setSelectionText(const QString& text) { m_box.setSelectionText(text); }
    void setSelectionCount(int count) { m_box.setSelectionCount(count); }
    // After the box closed: the digit, 0 for "0" or no pick, -1 after Esc.
    int SelectionResult() const { return m_box.selectionResult(); }

    const SelectionBox& logic() const { return m_box; }

    QGroupBox* RadioGroup1 = nullptr;
    QLabel* Label1 = nullptr;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void RadioGroup1Click(int index);

    SelectionBox m_box;
    QButtonGroup* m_buttons = nullptr;
    QHBoxLayout* m_row = nullptr;
};

} // namespace dialogs
