#pragma once
// The data entry grid that QUADRIX input statements open: a thin window over
// DataEntryGrid. Enter, double click and closing are forwarded to the logic;
// the window shows its cells and applies its geometry.

#include "dialogs/dataentrygrid.h"

#include <QDialog>
#include <QFont>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace dialogs {

class TForm27 : public QDialog {
    Q_OBJECT
public:
    // Creation, once at program start, for the screen and the work area's font.
    TForm27(const platform::ScreenInfo& screen, const QFont& workAreaFont, QWidget* parent = nullptr);

    // The request of an input statement (see DataEntryGrid::prepareDataEntry).
    void prepareDataEntry(int kind, int n, const QString& names, const QString& prompt,
                          const QString& values);
    void setCalculatorOnDoubleClick(bool on) { m_grid.setCalculatorOnDoubleClick(on); }
    // The calculator window (shown modally) and the value it left when it closed.
    void setCalculator(std::function<void()> show, std::function<QString()> value);

    // After the window closed: the cells joined by ",", and whether Esc closed it.
    QString DataEntryResult() const { return m_grid.result(); }
    bool escaped() const { return m_escaped; }

    const DataEntryGrid& logic() const { return m_grid; }

    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Bevel1 = nullptr;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StringGrid1KeyEnter();
    void StringGrid1DblClick(int row, int column);
    void pullCells();
    void pushCells();
    void applyLayout(const DataEntryLayout& layout);

    DataEntryGrid m_grid;
    std::function<void()> m_showCalculator;
    std::function<QString()> m_calculatorValue;
    bool m_escaped = false;
};

} // namespace dialogs
