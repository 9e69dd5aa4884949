#pragma once
// The calculator window RENKO. It opens modally on demand; its events go to
// the Calculator, and it shows what the Calculator holds.

#include "calculator/calculator.h"
#include "calculator/calculatorlayout.h"
#include "system/dialogs.h"
#include "system/keystate.h"
#include "system/screeninfo.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace calculator {

class TForm13 : public QDialog {
    Q_OBJECT
public:
    // With the program's own ports: Qt message boxes, the application's key
    // state and the primary screen.
    explicit TForm13(QWidget* parent = nullptr);
    TForm13(platform::Dialogs& dialogs, platform::KeyState& keys, const platform::ScreenInfo& screen,
            QWidget* parent = nullptr);
    ~TForm13() override;

    // The value text left when the window closed last.
    QString calculatorValue() const { return m_calculator->calculatorValue(); }
    void clearVariables() { m_calculator->clearVariables(); }
    Calculator& calculator() { return *m_calculator; }
    const CalculatorLayout& layoutForScreen() const { return m_layout; }
    // What F10 starts; answers whether it started (the desktop calculator by default).
    void setDesktopCalculatorStarter(std::function<bool()> start);

    QLineEdit* Edit1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QPushButton* Button1 = nullptr; // "Löschen"
    QPushButton* Button2 = nullptr; // "Schließen"
    QPushButton* Button3 = nullptr; // "Variable/Hilfe"
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    // Every help label in its order, the six command lines among them.
    const std::vector<QLabel*>& helpLabels() const { return m_helpLabels; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void placeControls();
    bool entryKeyPress(QKeyEvent* event);
    void pullEntry();
    void showCalculator();
    void Button1Click();
    void Button3Click();
    void RichEdit1Click(const QPoint& position);

    std::unique_ptr<platform::Dialogs> m_ownDialogs;
    std::unique_ptr<platform::KeyState> m_ownKeys;
    platform::Dialogs& m_dialogs;
    platform::KeyState& m_keys;
    CalculatorLayout m_layout;
    std::function<bool()> m_startDesktopCalculator;
    std::unique_ptr<Calculator> m_calculator;
    std::vector<QLabel*> m_helpLabels;
    std::vector<QLabel*> m_commandLabels;
    bool m_busy = false;
};

} // namespace calculator
