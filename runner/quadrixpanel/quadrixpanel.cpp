/*
 * Carries out the panel's keys on its own text document. A key passes from keyUp through press to
 * an action in the key table; the action changes the document and the plain values of the view,
 * which the window applies afterwards. Evaluating and running work on the session's script text,
 * so the lines are copied there first and fetched back through setLines, which also keeps the
 * caret inside the text. F10 alone leaves something open: the panel stays hidden and its text is
 * kept until restore brings both back or a new page starts.
 */
#include "runner/quadrixpanel/quadrixpanel.h"

#include "quadrix/lineevaluator.h"
#include "quadrix/scriptrunner.h"
#include "runner/quadrixpanel/paneltexts.h"
#include "system/textfile.h"

#include <QFile>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>

namespace runner::quadrixpanel {
namespace {

QFont panelFont() {
    QFont font(QStringLiteral("Courier New"), 12);
    font.setBold(true);
    return font;
}

// Blank lines are dropped as well as trimmed, so the result can be shorter than the input and line
// numbers may shift.
QStringList trimmedNonEmpty(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        if (const QString t = line.trimmed(); !t.isEmpty()) out.append(t);
    return out;
}

} // namespace

// Rows are found by comparing the key, not by position, so their order is free. The lambdas
// capture nothing, which lets them convert to the plain function pointer of the row.
const std::vector<PanelKeyBinding>& panelKeyBindings() {
    static const std::vector<PanelKeyBinding> table = {
        {"F1 evaluates the caret line", PanelKey::F1, [](QuadrixPanel& p) { p.evaluateCaretLine(); }},
        {"F2 clears after asking", PanelKey::F2, [](QuadrixPanel& p) { p.clearAfterQuestion(); }},
        {"F3 compresses", PanelKey::F3, [](QuadrixPanel& p) { p.compress(); }},
        {"F4 shows or hides the graphic", PanelKey::F4, [](QuadrixPanel& p) { p.toggleGraphic(); }},
        {"F5 shows or hides the help", PanelKey::F5, [](QuadrixPanel& p) { p.toggleHelp(); }},
        {"F6 prints the help", PanelKey::F6, [](QuadrixPanel& p) { p.printHelp(); }},
        {"F7 saves", PanelKey::F7, [](QuadrixPanel& p) { p.save(); }},
        {"F8 loads", PanelKey::F8, [](QuadrixPanel& p) { p.load(); }},
        {"F9 chooses a demo script", PanelKey::F9, [](QuadrixPanel& p) { p.chooseDemoScript(); }},
        {"F10 runs alternatively", PanelKey::F10, [](QuadrixPanel& p) { p.runAlternative(); }},
        {"F11 runs directly", PanelKey::F11, [](QuadrixPanel& p) { p.runDirect(); }},
        {"Shift+F11 loads the start script", PanelKey::ShiftF11,
         [](QuadrixPanel& p) { p.loadStartScript(); }},
    };
    return table;
}

std::optional<QString> resourceDemoScript(int n) {
    // Script 1 is read from 1001.txt and script 30 from 1030.txt. The range is the caller's to
    // check; a number without a resource ends as nullopt.
    QFile file(QStringLiteral(":/demoscripts/%1.txt").arg(1000 + n));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QuadrixPanel::QuadrixPanel(quadrix::Session& session, PanelHost& host) : m_session(session), m_host(host) {
    m_document.setDefaultFont(panelFont());
}

void QuadrixPanel::startPage(const QString& text) {
    m_document.setDefaultFont(panelFont());
    m_document.setPlainText(text);
    // A fresh view drops whatever the page before left hidden, centred or open. Its default is not
    // editable, hence the next line.
    m_view = PanelView{};
    m_view.editable = true;
    m_view.focusRequested = true;
    // Without this, [W] could put the text kept by an F10 run on an earlier page over the new one.
    m_restorePending = false;
}

bool QuadrixPanel::keyUp(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier) return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Has to stand before the next test, which turns away all other keys with Shift.
    if (qtKey == Qt::Key_F11 && shift) {
        press(PanelKey::ShiftF11);
        return true;
    }
    if (shift || qtKey < Qt::Key_F1 || qtKey > Qt::Key_F11) return false;
    // Relies on PanelKey listing F1 to F11 first and without gaps, in Qt's order: Key_F3 minus
    // Key_F1 is 2, which is PanelKey::F3.
    press(PanelKey(qtKey - Qt::Key_F1));
    return true;
}

void QuadrixPanel::press(PanelKey key) {
    for (const PanelKeyBinding& binding : panelKeyBindings())
        if (binding.key == key) binding.action(*this);
}

QStringList QuadrixPanel::lines() const {
    return documentLines(m_document);
}

void QuadrixPanel::setLines(const QStringList& lines) {
    m_document.setPlainText(lines.join(QLatin1Char('\n')));
    m_view.caretLine = std::clamp(m_view.caretLine, 0, std::max(0, int(lines.size()) - 1));
}

// Panel format: one more line with a blank, everything in the panel's font.
void QuadrixPanel::panelFormat() {
    QTextCursor cursor(&m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral(" "));
    QTextCharFormat format;
    // Merging just the properties set on the font leaves other character attributes, such as
    // colours, as they are.
    format.setFont(panelFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    m_document.setDefaultFont(panelFont());
}

// Works on a script text of its own, so the session's stays untouched. Putting the lines back as
// plain text drops character formats; the document's default font then gives the look.
void QuadrixPanel::compressText() {
    quadrix::ScriptText text(lines());
    quadrix::CompressResults(text, 0, false);
    setLines(text.lines());
    m_view.caretLine = 0;
}

void QuadrixPanel::hideAndClearGraphic() {
    m_view.graphicVisible = false;
    m_host.clearGraphic();
}

void QuadrixPanel::trimLines() {
    QStringList trimmed = lines();
    for (QString& line : trimmed)
        line = line.trimmed();
    setLines(trimmed);
}

void QuadrixPanel::runScript() {
    quadrix::ScriptText& text = m_session.text();
    text.setLines(lines());
    text.setCaret(0);
    quadrix::ScriptRunner(m_session).RunScript(false);
    // The runner works on the session's copy, so what it changed there reaches the panel through
    // this line.
    setLines(text.lines());
}

void QuadrixPanel::evaluateCaretLine() {
    quadrix::ScriptText& text = m_session.text();
    text.setLines(lines());
    // The window stores the caret line in the view before it passes the key on.
    const int n = m_view.caretLine;
    text.setCaret(n);
    m_session.state.scriptRunning = false;
    quadrix::EvaluateLine(m_session, n, text.line(n));
    QStringList result = text.lines();
    result.append(QString());
    // With blank lines gone the old caret number may lie past the end: if "A", "", "B" is left and
    // the caret was on 2, two lines remain and setLines moves it to 1.
    setLines(trimmedNonEmpty(result));
}

void QuadrixPanel::clearAfterQuestion() {
    if (!m_session.dialogs.question(clearQuestionText(), QStringLiteral("Frage"))) return;
    panelFormat();
    m_document.clear();
    m_document.setDefaultFont(panelFont());
    m_view.caretLine = 0;
    m_view.editable = true;
    hideAndClearGraphic();
}

void QuadrixPanel::compress() {
    panelFormat();
    compressText();
    m_view.editable = true;
    hideAndClearGraphic();
}

void QuadrixPanel::toggleGraphic() {
    m_view.graphicVisible = !m_view.graphicVisible;
}

void QuadrixPanel::toggleHelp() {
    m_view.helpVisible = !m_view.helpVisible;
    m_view.focusRequested = true;
}

void QuadrixPanel::printHelp() {
    if (!m_view.helpVisible) return;
    platform::PrintJob job;
    job.title = QStringLiteral("QUADRIX-Hilfe");
    // Prints the lines given by setHelpLines, not the short key help of [?].
    job.lines = m_helpLines;
    m_session.dialogs.print(job);
}

void QuadrixPanel::save() {
    m_files.save(m_session.dialogs, m_document, QStringLiteral("mskript.txt"));
    m_view.graphicVisible = false;
    m_view.editable = true;
}

void QuadrixPanel::load() {
    m_view.graphicVisible = false;
    // After a cancelled or failed load the graphic stays hidden, but caret and editable flag keep
    // their values.
    if (m_files.load(m_session.dialogs, m_document) != PanelFiles::Result::Done) return;
    panelFormat();
    m_view.caretLine = 0;
    compressText();
    m_view.editable = true;
}

void QuadrixPanel::chooseDemoScript() {
    if (!m_view.editable) return;
    const auto answer =
        m_session.dialogs.input(QStringLiteral("Demoskripts"), demoScriptPrompt(), QStringLiteral("1"));
    if (!answer) return;
    bool ok = false;
    // " 7 " is accepted as 7; an empty answer, "7a", 0 and 31 all lead to the message.
    const int n = answer->trimmed().toInt(&ok);
    if (!ok || n < 1 || n > kDemoScriptCount) {
        m_session.dialogs.message(wrongDemoNumberText());
        return;
    }
    // An empty source counts like a missing script and ends in the same error box.
    const std::optional<QString> script = m_demoScripts ? m_demoScripts(n) : std::nullopt;
    if (!script) {
        m_session.dialogs.message(dataErrorText(), problemCaption(), platform::MessageIcon::Error);
        return;
    }
    setLines(platform::splitLines(*script));
    panelFormat();
    m_view.caretLine = 0;
}

void QuadrixPanel::runAlternative() {
    m_restorePending = true;
    m_view.graphicCentred = true;
    m_host.clearGapFields();
    m_view.panelVisible = false;
    // The class sees the drawing alone while the script runs and pauses.
    m_host.viewChanged();
    trimLines();
    // Kept after trimming but before the run, because runScript overwrites the document with the
    // text the runner leaves.
    m_keptText = lines();
    runScript();
    // Shows the finished drawing before the message box stops the flow.
    m_host.viewChanged();
    m_session.dialogs.message(restoreSwitchText());
    // The panel itself stays invisible here; restore makes it visible again.
    m_view.graphicVisible = false;
    m_view.graphicCentred = false;
}

void QuadrixPanel::runDirect() {
    // Ends an open F10 restore, so that a later [W] cannot replace this run's text by the older
    // kept one.
    m_restorePending = false;
    trimLines();
    runScript();
}

void QuadrixPanel::loadStartScript() {
    m_document.clear();
    hideAndClearGraphic();
    setLines(startScriptLines());
    panelFormat();
    compressText();
}

// Works once per F10 run: the flag is cleared at the end, and a second call returns false. The
// text from before the run comes back, so changes the run made to it are lost.
bool QuadrixPanel::restore() {
    if (!m_restorePending) return false;
    setLines(m_keptText);
    m_view.graphicCentred = false;
    hideAndClearGraphic();
    m_view.panelVisible = true;
    m_view.focusRequested = true;
    m_restorePending = false;
    return true;
}

} // namespace runner::quadrixpanel
