/*
 * Shows the calculator window and passes input to a Calculator object, which holds the state. Key
 * presses, clicks and closing follow one cycle: pullEntry copies the edit line into the model, the
 * model acts, and showCalculator writes the result back to the widgets. Keys for the entry are
 * caught in an event filter before the line edit sees them. While a key is being worked on, m_busy
 * blocks further keys, mouse buttons and closing, because a long search lets events in.
 */
#include "calculator/tform13.h"

#include "quadrix/state.h"
#include "system/processes.h"
#include "system/qtdialogs.h"
#include "system/qtkeystate.h"
#include "system/qtscreeninfo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

namespace calculator {

namespace {

struct HelpLine {
    const char* text;
    // A member pointer is used because the table is static and exists before any window;
    // createControls stores the new label through it. Null means a line without a name, which also
    // stays visible when the command lines are hidden.
    QLabel* TForm13::*field; // the command lines have names of their own
};

const HelpLine kHelpLines[] = {
    {"Formel eingeben und <Enter> oder <F1> drücken.", nullptr},
    {"Formel/Daten speichern mit <F3>,  Einfügen mit <F4>", nullptr},
    {"Mit <F7> die Anzahl der Dezimalstellen festlegen.", nullptr},
    {"Mit <F8> Zahlen summieren. Mit <F9>,<Shift F9> und", nullptr},
    {"<Strg F9>  Anzahl,Summe,Quadratsumme anzeigen.", nullptr},
    {"<F11> = Sqrt, <F12> = ^2  und  <F2> = <Schließen>", nullptr},
    {"Operationen:  + , - , * ,  / , ^ , ( , )    ...mit Dezimalpunkt...", nullptr},
    {"Funktionen:  pi, abs, acos, asin, atan, cos, deg, exp,", nullptr},
    {"fak, gau, log, ln, rad, round, sin, sqr, sqrt, tan, trunc.", nullptr},
    {"Befehle:  pfz (a),  Primfaktorenzerlegung der Zahl a", &TForm13::Label7},
    {"qua (a,b,c),  Quadratische Gleichung  ax²+bx+c = 0", &TForm13::Label11},
    {"dif (f(x),n,a),  n-te Ableitung von f(x) in a (n = 0,1,2)", &TForm13::Label13},
    {"int (f(x),a,b),  bestimtes Integral von f(x) auf [a,b]", &TForm13::Label14},
    {"nul (f(x),n,a,b), Nullst. der n-ten Abl. von f(x) auf [a,b]", &TForm13::Label12},
    {"kom (n,k), Kombinationen von k aus n Elementen", &TForm13::Label15},
    {"Speicherung mit <Variable=Wert> und <Enter>", nullptr},
    {"Externen Taschenrechner aufrufen mit <F10>", nullptr},
};

// Design positions (pixels at factor 1) inside the part of the window that
// a 1024 x 768 screen shows.
constexpr int kMargin = 10;
constexpr int kEntryTop = 10;
constexpr int kEntryHeight = 32;
constexpr int kHeadlineTop = 50;
constexpr int kHelpTop = 72;
constexpr int kHelpLineHeight = 16;
constexpr int kHelpWidth = 540;
constexpr int kButtonHeight = 30;
constexpr int kButtonBottomGap = 44;

// Keys without a counterpart yield nullopt and are left to the line edit, so ordinary typing is
// not touched.
std::optional<CalculatorKey> calculatorKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CalculatorKey::Enter;
    case Qt::Key_F1:
        return CalculatorKey::F1;
    case Qt::Key_F2:
        return CalculatorKey::F2;
    case Qt::Key_F3:
        return CalculatorKey::F3;
    case Qt::Key_F4:
        return CalculatorKey::F4;
    case Qt::Key_F6:
        return CalculatorKey::F6;
    case Qt::Key_F7:
        return CalculatorKey::F7;
    case Qt::Key_F8:
        return CalculatorKey::F8;
    case Qt::Key_F9:
        return CalculatorKey::F9;
    case Qt::Key_F10:
        return CalculatorKey::F10;
    case Qt::Key_F11:
        return CalculatorKey::F11;
    case Qt::Key_F12:
        return CalculatorKey::F12;
    default:
        return std::nullopt;
    }
}

Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    // Other flags are masked out first. Enter on the numeric keypad carries KeypadModifier and
    // would otherwise count as Other.
    m &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (m == Qt::NoModifier) return Modifiers::None;
    if (m == Qt::ShiftModifier) return Modifiers::ShiftOnly;
    if (m == Qt::ControlModifier) return Modifiers::CtrlOnly;
    return Modifiers::Other;
}

bool isMouseInput(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

std::unique_ptr<platform::KeyState> applicationKeyState() {
    auto keys = std::make_unique<platform::QtKeyState>();
    keys->install();
    return keys;
}

} // namespace

TForm13::TForm13(QWidget* parent)
    : TForm13(*new platform::QtDialogs, *applicationKeyState().release(), platform::primaryScreenInfo(),
              parent) {
    // The delegated constructor got ports made here; own them from now on.
    m_ownDialogs.reset(&m_dialogs);
    m_ownKeys.reset(&m_keys);
    // The cast holds because this constructor itself created the object as QtDialogs. The owner
    // can only be set now that the window exists.
    static_cast<platform::QtDialogs&>(m_dialogs).setOwner(this);
}

TForm13::TForm13(platform::Dialogs& dialogs, platform::KeyState& keys, const platform::ScreenInfo& screen,
                 QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_keys(keys), m_layout(calculatorLayout(screen)) {
    setWindowTitle(QStringLiteral("RENKO - Taschenrechner"));
    // Kept in a member so that setDesktopCalculatorStarter can replace it later.
    m_startDesktopCalculator = [] {
        return platform::startDesktopTool(platform::chooseCalculatorProgram()) ==
               platform::StartResult::Started;
    };
    // The lambda looks up m_startDesktopCalculator at the time of the call, so a starter set after
    // construction is the one used.
    m_calculator =
        std::make_unique<Calculator>(expression::variables(), quadrix::state().decimalPlaces, m_dialogs,
                                     m_keys, [this] { return m_startDesktopCalculator(); });
    // The order matters: placeControls needs the widgets and the number of help lines, and
    // showCalculator needs both the widgets and m_calculator.
    createControls();
    placeControls();
    showCalculator();
}

TForm13::~TForm13() = default;

void TForm13::setDesktopCalculatorStarter(std::function<bool()> start) {
    m_startDesktopCalculator = std::move(start);
}

void TForm13::createControls() {
    QPalette windowColour = palette();
    windowColour.setColor(QPalette::Window, QColor(220, 220, 240));
    setPalette(windowColour);
    setAutoFillBackground(true);
    QFont windowFont = font();
    windowFont.setPointSize(m_layout.windowFontPoints);
    windowFont.setBold(true);
    // The labels and buttons inherit this font; the edit line and the variable list set their own.
    setFont(windowFont);

    Edit1 = new QLineEdit(this);
    QFont entryFont(QStringLiteral("Arial"), m_layout.entryFontPoints);
    entryFont.setBold(false);
    Edit1->setFont(entryFont);
    Edit1->installEventFilter(this);

    Label8 = new QLabel(this);
    Label8->setTextFormat(Qt::PlainText); // "< a bis z >" is no markup
    for (const HelpLine& line : kHelpLines) {
        auto* label = new QLabel(QString::fromUtf8(line.text), this);
        label->setTextFormat(Qt::PlainText);
        m_helpLabels.push_back(label);
        // Labels with a field are also collected in m_commandLabels, the group that showCalculator
        // shows or hides together.
        if (line.field) {
            this->*line.field = label;
            m_commandLabels.push_back(label);
        }
    }

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setReadOnly(true);
    // Without wrapping, each variable keeps one row on the screen.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    QFont listFont(QStringLiteral("Courier New"), m_layout.listFontPoints);
    listFont.setStyleHint(QFont::Monospace);
    listFont.setBold(true);
    RichEdit1->setFont(listFont);
    QPalette info = RichEdit1->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    RichEdit1->setPalette(info);
    // Mouse events of a text edit arrive at its viewport, so a filter on RichEdit1 itself would
    // miss the clicks.
    RichEdit1->viewport()->installEventFilter(this);
    RichEdit1->hide();

    Button1 = new QPushButton(QStringLiteral("Löschen"), this);
    Button3 = new QPushButton(QStringLiteral("Variable/Hilfe"), this);
    Button2 = new QPushButton(QStringLiteral("Schließen"), this);
    for (QPushButton* b : {Button1, Button2, Button3}) {
        // In a dialog, Enter would press an auto-default button; here it must evaluate the entry.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the entry keeps the keys
        // The filter lets eventFilter swallow clicks on the buttons while a search runs.
        b->installEventFilter(this);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // accept ends in done, so this button takes the same closing path as F2 and the close box.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm13::placeControls() {
    const CalculatorLayout& l = m_layout;
    // The size is fixed, so the controls are placed once and need no resize handling.
    setFixedSize(l.width, l.height);
    const int margin = l.scaled(kMargin);
    Edit1->setGeometry(margin, l.scaled(kEntryTop), l.width - 2 * margin, l.scaled(kEntryHeight));
    Label8->setGeometry(margin, l.scaled(kHeadlineTop), l.scaled(kHelpWidth), l.scaled(kHelpLineHeight + 4));
    for (std::size_t i = 0; i < m_helpLabels.size(); ++i)
        m_helpLabels[i]->setGeometry(margin, l.scaled(kHelpTop + int(i) * kHelpLineHeight),
                                     l.scaled(kHelpWidth), l.scaled(kHelpLineHeight));
    // The list covers exactly the block of help lines, 17 * 16 = 272 design pixels high. It was
    // created after the labels and therefore lies above them when shown.
    RichEdit1->setGeometry(margin, l.scaled(kHelpTop), l.scaled(kHelpWidth),
                           l.scaled(int(m_helpLabels.size()) * kHelpLineHeight));
    // Measured from the bottom edge, because the window height on tall screens is not simply the
    // scaled design height.
    const int buttonTop = l.height - l.scaled(kButtonBottomGap);
    Button1->setGeometry(margin, buttonTop, l.scaled(120), l.scaled(kButtonHeight));
    Button3->setGeometry(margin + l.scaled(130), buttonTop, l.scaled(140), l.scaled(kButtonHeight));
    Button2->setGeometry(l.width - margin - l.scaled(120), buttonTop, l.scaled(120), l.scaled(kButtonHeight));
}

// Has to run before the model acts, since the user types straight into Edit1 and the model would
// otherwise work on old text.
void TForm13::pullEntry() {
    Entry& e = m_calculator->entry();
    e.text = Edit1->text();
    e.cursor = Edit1->cursorPosition();
    e.anchor = e.cursor;
    if (Edit1->hasSelectedText()) {
        const int start = Edit1->selectionStart();
        const int end = start + int(Edit1->selectedText().size());
        // The anchor is the end of the selection where the cursor is not: with characters 1 to 3
        // selected and the cursor at 1, the anchor is 3.
        e.anchor = e.cursor == start ? end : start;
    }
}

void TForm13::showCalculator() {
    const Calculator& c = *m_calculator;
    const Entry& e = c.entry();
    // setText moves the cursor and clears the undo history, so it is called only for a real
    // change.
    if (Edit1->text() != e.text) Edit1->setText(e.text);
    // The difference below is negative when the cursor lies before the anchor. Anchor 3 and cursor
    // 1 give a length of -2, which selects backwards and leaves the cursor at 1.
    if (e.anchor == e.cursor)
        Edit1->setCursorPosition(e.cursor);
    else
        Edit1->setSelection(e.anchor, e.cursor - e.anchor);

    const QString list = c.variableLines().join(u'\n');
    if (RichEdit1->toPlainText() != list) RichEdit1->setPlainText(list);
    // The lines were joined with line feeds, so block numbers equal the model's line indexes,
    // counted from 0.
    QTextCursor caret(RichEdit1->document()->findBlockByNumber(c.variableLine()));
    RichEdit1->setTextCursor(caret);
    RichEdit1->ensureCursorVisible();
    RichEdit1->setVisible(c.variableListVisible());

    for (QLabel* label : m_commandLabels)
        label->setVisible(c.commandLinesVisible());
    Label8->setText(c.headline());
    // Starting from the window's palette each time brings the normal colour back once the headline
    // is no longer blue.
    QPalette headline = palette();
    if (c.headlineBlue()) headline.setColor(QPalette::WindowText, Qt::blue);
    Label8->setPalette(headline);

    if (m_calculator->takeFocusRequest()) Edit1->setFocus(Qt::OtherFocusReason);
    // Stays last because accept runs done, which calls this method again.
    if (m_calculator->takeCloseRequest()) accept();
}

bool TForm13::entryKeyPress(QKeyEvent* event) {
    const std::optional<CalculatorKey> key = calculatorKey(event->key());
    if (!key) return false;
    pullEntry();
    // The root search and the factorisation may take a moment: the hourglass meanwhile.
    const bool evaluates = *key == CalculatorKey::Enter || *key == CalculatorKey::F1;
    if (evaluates) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Set around the call because keyDown may let events in before it returns; eventFilter and
    // closeEvent read the flag.
    m_busy = true;
    const bool handled = m_calculator->keyDown(*key, modifiersOf(event->modifiers()));
    m_busy = false;
    if (evaluates) QGuiApplication::restoreOverrideCursor();
    if (handled) showCalculator();
    // False lets the event continue to the line edit, with the widgets left as they were.
    return handled;
}

bool TForm13::eventFilter(QObject* watched, QEvent* event) {
    // While a search runs only Esc counts: clicks that arrive between its
    // steps would close the window or open boxes under it.
    if (m_busy && isMouseInput(event->type())) return true;
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        // A search polls the keys and lets events in; a second Enter must wait for it.
        if (m_busy) return true;
        return entryKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        RichEdit1Click(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The release still reaches the viewport, so the text edit can finish its own mouse
        // handling.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm13::RichEdit1Click(const QPoint& position) {
    // The position is in viewport coordinates, as cursorForPosition expects. The model receives
    // the text of the clicked line, not its number.
    const QString line = RichEdit1->cursorForPosition(position).block().text();
    pullEntry();
    m_calculator->variableListClicked(line);
    showCalculator();
}

void TForm13::Button1Click() {
    pullEntry();
    m_calculator->deleteClicked();
    showCalculator();
}

void TForm13::Button3Click() {
    pullEntry();
    m_calculator->variableHelpClicked();
    showCalculator();
}

// Activates the model whenever the window is shown, so a window that is closed and reopened is
// refreshed too.
void TForm13::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_calculator->activate();
    showCalculator();
}

void TForm13::keyPressEvent(QKeyEvent* event) {
    // Esc stops a running search and nothing else; the window closes by
    // "Schließen", F2 or its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm13::closeEvent(QCloseEvent* event) {
    // Closing now would run done and change the model while its keyDown is still at work.
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Accepting and rejecting both pass through here. The entry is pulled first so that the model
// closes with the text last typed, and QDialog::done comes last because it hides the window.
void TForm13::done(int result) {
    pullEntry();
    m_calculator->close();
    showCalculator();
    QDialog::done(result);
}

} // namespace calculator
