#pragma once
// The calculator RENKO without widgets: the entry with its caret and
// selection, the key table, the statistics, the stored formula, the variable
// list and the value left on closing. TForm13 forwards its events here and
// shows what this object holds.

#include "calculator/entryevaluator.h"
#include "expression/variabletable.h"
#include "system/dialogs.h"
#include "system/keystate.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace calculator {

// The entry line: its text, the caret and the other end of the selection
// (equal when nothing is selected).
struct Entry {
    QString text;
    int cursor = 0;
    int anchor = 0;

    int selectionStart() const { return std::min(cursor, anchor); }
    int selectionLength() const { return std::abs(cursor - anchor); }
    void selectAll();
    void setCaret(int position);
    // Replaces the selection (or inserts at the caret) and leaves the caret behind the new text.
    void insert(const QString& s);
};

enum class CalculatorKey { Enter, F1, F2, F3, F4, F6, F7, F8, F9, F10, F11, F12 };
// "Shift only" and "Ctrl only" mean exactly that one modifier held.
enum class Modifiers { None, ShiftOnly, CtrlOnly, Other };

class Calculator {
public:
    // `decimalPlaces` are those of written numbers, shared with QUADRIX.
    // `startDesktopCalculator` starts the desktop's calculator program and
    // answers whether it started.
    Calculator(expression::VariableTable& variables, int& decimalPlaces, platform::Dialogs& dialogs,
               platform::KeyState& keys, std::function<bool()> startDesktopCalculator);

    Entry& entry() { return m_entry; }
    const Entry& entry() const { return m_entry; }
    void setEntryText(const QString& text);

    // A key pressed in the entry; false when the key table has nothing for it
    // (the entry then edits as usual).
    bool keyDown(CalculatorKey key, Modifiers modifiers);
    // Enter / F1 on a non-empty entry.
    void evaluate();

    void activate();            // each opening
    QString close();            // the window closes: sets and returns calculatorValue
    void deleteClicked();       // "Löschen"
    void variableHelpClicked(); // "Variable/Hilfe"
    // A click on a line of the variable list: "a = " becomes the entry.
    void variableListClicked(const QString& lineText);

    // Rewrites the list and puts its caret on variable k (0 = a), clipped.
    void refreshVariableList(int k);
    // All 26 variables := 0.
    void clearVariables();

    // What the window shows.
    const QStringList& variableLines() const { return m_variableLines; }
    int variableLine() const { return m_variableLine; }
    bool variableListVisible() const { return m_variableListVisible; }
    bool variableListUnlocked() const { return m_variableListUnlocked; }
    bool commandLinesVisible() const { return m_commandLinesVisible; }
    const QString& headline() const { return m_headline; }
    bool headlineBlue() const { return m_headlineBlue; }
    // Set when the entry should take the focus; the window clears it.
    bool takeFocusRequest();
    // F2 asks the window to close.
    bool takeCloseRequest();

    const QString& calculatorValue() const { return m_calculatorValue; }
    const QString& storedFormula() const { return m_storedFormula; }
    int statisticsCount() const { return m_count; }
    double statisticsSum() const { return m_sum; }
    double statisticsSumOfSquares() const { return m_sumOfSquares; }

private:
    Environment environment();
    void focusEntrySelected();
    void askDecimals();
    void addToStatistics();
    void showStatistics(Modifiers modifiers);
    void startDesktopCalculator();

    expression::VariableTable& m_variables;
    int& m_decimalPlaces;
    platform::Dialogs& m_dialogs;
    platform::KeyState& m_keys;
    std::function<bool()> m_startDesktopCalculator;

    Entry m_entry;
    QString m_storedFormula;
    int m_count = 0;
    double m_sum = 0.0;
    double m_sumOfSquares = 0.0;
    QString m_calculatorValue;

    QStringList m_variableLines;
    int m_variableLine = 0;
    bool m_variableListVisible = false;
    bool m_variableListUnlocked = false;
    bool m_commandLinesVisible = true;
    QString m_headline;
    bool m_headlineBlue = false;
    bool m_focusRequest = false;
    bool m_closeRequest = false;
};

} // namespace calculator
