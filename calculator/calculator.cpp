/*
 * Runs a pocket calculator's behaviour as plain state that a window reads back. Keys arrive in
 * keyDown, which edits the entry, evaluates it or hands over to a private helper. Most helpers
 * first write the entry and then call focusEntrySelected, because setting the text collapses the
 * selection. Focus and close wishes are left as flags that the window collects through the take
 * functions. An opening begins with activate and ends with close, which turns the entry into the
 * value handed to the caller, while the statistics and the stored formula live on in between.
 */
#include "calculator/calculator.h"

#include "calculator/calculatormath.h"
#include "numbers/numbertext.h"

#include <cmath>

namespace calculator {

namespace {
constexpr int kLetters = expression::VariableTable::kCount;
const QString kLocked = QStringLiteral("Variablenspeicher gesperrt !");
} // namespace

// Puts the anchor at 0 and the caret at the end, so the next insert replaces the whole text.
void Entry::selectAll() {
    anchor = 0;
    cursor = int(text.size());
}

void Entry::setCaret(int position) {
    cursor = anchor = std::clamp(position, 0, int(text.size()));
}

// Both ends are clamped because entry() hands out the fields for writing, so the caret may lie
// beyond a shortened text. With "12+3", anchor 2 and cursor 4, inserting "^2" replaces "+3" and
// gives "12^2" with the caret at 4.
void Entry::insert(const QString& s) {
    const int start = std::clamp(selectionStart(), 0, int(text.size()));
    text.replace(start, std::min(selectionLength(), int(text.size()) - start), s);
    setCaret(start + int(s.size()));
}

Calculator::Calculator(expression::VariableTable& variables, int& decimalPlaces, platform::Dialogs& dialogs,
                       platform::KeyState& keys, std::function<bool()> startDesktopCalculator)
    : m_variables(variables), m_decimalPlaces(decimalPlaces), m_dialogs(dialogs), m_keys(keys),
      m_startDesktopCalculator(std::move(startDesktopCalculator)),
      m_headline(QStringLiteral("Veränderbare Variablenspeicher: ")) {
    for (char c = 'a'; c <= 'z'; ++c)
        m_variableLines << QStringLiteral(" %1 = ").arg(QLatin1Char(c));
    setEntryText(QStringLiteral("0"));
}

Environment Calculator::environment() {
    return Environment{m_variables, m_decimalPlaces, m_dialogs, m_keys};
}

void Calculator::setEntryText(const QString& text) {
    m_entry.text = text;
    m_entry.setCaret(int(text.size()));
}

void Calculator::focusEntrySelected() {
    m_entry.selectAll();
    m_focusRequest = true;
}

// Reading resets the flag, so one request is answered with true only once.
bool Calculator::takeFocusRequest() {
    return std::exchange(m_focusRequest, false);
}

bool Calculator::takeCloseRequest() {
    return std::exchange(m_closeRequest, false);
}

bool Calculator::keyDown(CalculatorKey key, Modifiers modifiers) {
    const bool shiftOnly = modifiers == Modifiers::ShiftOnly;
    const bool ctrlOnly = modifiers == Modifiers::CtrlOnly;
    switch (key) {
    case CalculatorKey::Enter:
    case CalculatorKey::F1:
        // An empty entry is not evaluated, but the key still counts as handled.
        if (!m_entry.text.isEmpty()) evaluate();
        return true;
    case CalculatorKey::F2: // the help line names F2 as "Schließen"
        m_closeRequest = true;
        return true;
    case CalculatorKey::F3:
        // Pressing F3 on an empty entry keeps the formula stored earlier.
        if (!m_entry.text.isEmpty()) m_storedFormula = m_entry.text;
        return true;
    case CalculatorKey::F4:
        m_entry.insert(m_storedFormula);
        return true;
    case CalculatorKey::F6:
        if (!shiftOnly) return false;
        m_commandLinesVisible = !m_commandLinesVisible;
        return true;
    case CalculatorKey::F7:
        if (ctrlOnly) return false;
        askDecimals();
        return true;
    case CalculatorKey::F8:
        addToStatistics();
        return true;
    case CalculatorKey::F9:
        showStatistics(modifiers);
        return true;
    case CalculatorKey::F10:
        startDesktopCalculator();
        return true;
    case CalculatorKey::F11:
        if (shiftOnly) {
            m_variableListUnlocked = !m_variableListUnlocked;
        } else if (!ctrlOnly) {
            // The caret steps back by one to stand between the parentheses, ready for the
            // argument.
            m_entry.insert(QStringLiteral("sqrt()"));
            m_entry.setCaret(m_entry.cursor - 1);
        } else {
            return false;
        }
        return true;
    case CalculatorKey::F12:
        m_entry.insert(QStringLiteral("^2"));
        return true;
    }
    return false;
}

void Calculator::evaluate() {
    Environment env = environment();
    const EntryAnswer answer = evaluateEntry(m_entry.text, env);
    setEntryText(answer.shown);
    // A negative assignedVariable means that nothing was assigned, so the list can stay as it is.
    if (answer.assignedVariable >= 0) refreshVariableList(answer.assignedVariable);
    focusEntrySelected();
}

void Calculator::askDecimals() {
    const QString current = QString::number(m_decimalPlaces);
    const std::optional<QString> answer =
        m_dialogs.input(QStringLiteral(" Dezimalstellen (0...14) "),
                        QStringLiteral("gültig nur für den aktuellen Aufruf des Rechners"), current);
    // Leaving the box keeps its default, the current value.
    bool whole = false;
    // Cancelling keeps the current places, whereas an answer that is no whole number or lies
    // outside 0 to 14 falls back to 2: "15" and "abc" both give 2.
    int places = answer.value_or(current).toUpper().trimmed().toInt(&whole);
    if (!whole || places < 0 || places > 14) places = 2;
    m_decimalPlaces = places;
    // Every listed value is rewritten with the new number of places, and the list caret stays on
    // its line.
    refreshVariableList(m_variableLine);
    double v = 0.0;
    // Only an entry that is a plain number is reformatted; a formula stays as typed.
    if (quadrix::readNumber(m_entry.text.trimmed(), &v)) setEntryText(quadrix::NumberText(v, places));
    focusEntrySelected();
}

void Calculator::addToStatistics() {
    double v = 0.0;
    const bool read = quadrix::readNumber(m_entry.text.trimmed(), &v);
    // The sums are kept for the whole run: a number whose square or sum
    // leaves the range of double would leave them infinite for good.
    const double sum = m_sum + v;
    const double sumOfSquares = m_sumOfSquares + v * v;
    // Count and both sums change together or not at all. Entering 3 and then 4 gives n = 2, x = 7
    // and y = 25; 1e200 is refused because its square overflows.
    if (read && std::isfinite(sum) && std::isfinite(sumOfSquares)) {
        ++m_count;
        m_sum = sum;
        m_sumOfSquares = sumOfSquares;
    } else {
        setEntryText(kFailed);
    }
    focusEntrySelected();
}

void Calculator::showStatistics(Modifiers modifiers) {
    if (modifiers == Modifiers::ShiftOnly)
        setEntryText(QStringLiteral("x = ") + quadrix::NumberText(m_sum, m_decimalPlaces));
    else if (modifiers == Modifiers::CtrlOnly)
        setEntryText(QStringLiteral("y = ") + quadrix::NumberText(m_sumOfSquares, m_decimalPlaces));
    else
        setEntryText(QStringLiteral("n = ") + QString::number(m_count));
    focusEntrySelected();
}

void Calculator::startDesktopCalculator() {
    // The empty function is tested first, since calling it would throw.
    if (!m_startDesktopCalculator || !m_startDesktopCalculator())
        m_dialogs.message(QStringLiteral("Calculator nicht gefunden"));
    focusEntrySelected();
}

// Each opening locks and hides the variable list again and starts with an empty entry.
void Calculator::activate() {
    m_headline = QStringLiteral("Speicher mit 26 Variable: < a bis z >");
    m_headlineBlue = true;
    m_variableListUnlocked = false;
    refreshVariableList(1);
    m_variableListVisible = false;
    setEntryText(QString());
    m_focusRequest = true;
}

QString Calculator::close() {
    const QString entry = m_entry.text.trimmed();
    QString t = entry;
    double number = 0.0;
    // A number typed with the decimal comma ("1,5") is a number as the pupil
    // wrote it; the callers read the decimal point, so it is handed over as
    // "1.5" instead of failing as a formula and becoming 0.
    if (t.count(u',') == 1) {
        QString pointed = t;
        pointed.replace(u',', u'.');
        if (quadrix::readNumber(pointed, &number)) t = pointed;
    }
    // A typed number skips this step and keeps its own digits, and an empty entry is returned
    // empty.
    if (!t.isEmpty() && !quadrix::readNumber(t, &number)) {
        // An invalid formula yields the evaluator's 0. The value goes through
        // the short number format (15 digits, always with a decimal point here)
        // and is read again, so the caller gets what a typed number would give.
        const double v = evaluateText(t, m_variables).value;
        const QString shortForm = QString::number(v, 'g', 15);
        t = quadrix::NumberText(evaluateText(shortForm, m_variables).value, m_decimalPlaces);
    }
    // This tests the entry as typed, not the evaluated text, so a lone letter yields "0" whatever
    // its variable holds.
    if (isSingleLetter(entry)) {
        setEntryText(QString());
        t = QStringLiteral("0");
    }
    m_calculatorValue = t;
    return t;
}

void Calculator::deleteClicked() {
    m_dialogs.message(kLocked);
}

// Shift+F11 only flips the lock; the list is shown or hidden here, on the next click.
void Calculator::variableHelpClicked() {
    if (!m_variableListUnlocked) {
        m_dialogs.message(kLocked);
        refreshVariableList(m_variableLine);
        m_variableListVisible = false;
    } else {
        refreshVariableList(m_variableLine);
        m_variableListVisible = true;
    }
    focusEntrySelected();
}

void Calculator::variableListClicked(const QString& lineText) {
    // The first five characters of a line such as " a = 3" are " a = ", which becomes "a = ". The
    // caret stays behind it without a selection, so typing a value completes the assignment
    // instead of replacing it.
    setEntryText(lineText.left(5).trimmed() + u' ');
    m_focusRequest = true;
}

// Also selects the entry and requests focus, so callers that want another caret position must set
// it afterwards.
void Calculator::refreshVariableList(int k) {
    m_variableLines.clear();
    for (int i = 1; i <= kLetters; ++i)
        m_variableLines << QStringLiteral(" %1 = ").arg(QChar(u'a' + i - 1)) +
                               quadrix::NumberText(m_variables.get(i), m_decimalPlaces);
    m_variableLine = std::clamp(k, 0, kLetters - 1);
    focusEntrySelected();
}

void Calculator::clearVariables() {
    m_variables.clear();
}

} // namespace calculator
