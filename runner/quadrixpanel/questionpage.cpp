/*
 * Builds a question page in the overlay from its section of asktext and works out where the panels
 * around it go. buildQuestionPage copies the section first, reads the page's flags from the copied
 * text, loads the script and then runs it before or after the gap preparation, depending on the
 * kind of page. The session carries the script's results to the text, and QuestionGaps does the
 * gap work. The placement functions are pure geometry and touch no widget.
 */
#include "runner/quadrixpanel/questionpage.h"

#include "quadrix/scriptrunner.h"
#include "system/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace runner::quadrixpanel {
namespace {

// Each search resumes behind the text just inserted, so a replacement that itself contains the
// needle is not found again and the loop ends.
void replaceAllInDocument(QTextDocument& document, const QString& needle, const QString& replacement) {
    QTextCursor found = document.find(needle, 0, QTextDocument::FindCaseSensitively);
    while (!found.isNull()) {
        found.insertText(replacement);
        found = document.find(needle, found.position(), QTextDocument::FindCaseSensitively);
    }
}

// Replaces whatever text the session held with the script and puts the caret at its start before
// the run.
void runPageScript(quadrix::Session& session, const QStringList& script) {
    if (script.isEmpty()) return; // a result page without its script file has nothing to run
    session.text().setLines(script);
    session.text().setCaret(0);
    quadrix::ScriptRunner(session).RunScript(true);
}

} // namespace

QString pageScriptPath(const QString& showFolder, int pageNumber) {
    return QDir(showFolder).filePath(QStringLiteral("_%1mskript.txt").arg(pageNumber));
}

// The overlay is cleared before the search, so a counter without a marker leaves an empty page,
// not the previous question.
void copyQuestionSection(const QTextDocument& asktext, int counter, QTextDocument& overlay) {
    overlay.clear();
    const QString startMarker = QStringLiteral("#%1").arg(counter);
    const QTextCursor start = asktext.find(startMarker, 0, QTextDocument::FindCaseSensitively);
    if (start.isNull()) return;
    const QTextCursor end = asktext.find(QStringLiteral("#%1").arg(counter + 1), start.selectionEnd(),
                                         QTextDocument::FindCaseSensitively);
    // QTextCursor takes only a non-const document; this cursor just selects, so asktext stays
    // unchanged.
    QTextCursor section(const_cast<QTextDocument*>(&asktext));
    section.setPosition(start.selectionStart());
    if (end.isNull())
        section.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    else
        section.setPosition(end.selectionStart(), QTextCursor::KeepAnchor);
    QTextCursor into(&overlay);
    into.insertFragment(section.selection());

    // The marker line goes, with its line end.
    QTextCursor first(&overlay);
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // One step past the block's end takes in the paragraph break; without it an empty first line
    // would remain.
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    first.removeSelectedText();

    QTextCursor zero = overlay.find(QStringLiteral("#0"), 0, QTextDocument::FindCaseSensitively);
    if (!zero.isNull()) zero.insertText(QStringLiteral(" "));
}

QuestionPageState buildQuestionPage(const QTextDocument& asktext, int counter, int pageNumber,
                                    const QString& showFolder, QTextDocument& overlay,
                                    quadrix::Session& session, QuestionGaps& gaps) {
    QuestionPageState page;
    const QString askText = asktext.toPlainText();
    page.backAllowed = askText.contains(QLatin1Char('~'));
    page.examMode = askText.contains(QLatin1String("??"));
    copyQuestionSection(asktext, counter, overlay);
    const QString text = overlay.toPlainText();
    page.readOnly = !text.contains(QLatin1Char('$'));

    const QString scriptPath = pageScriptPath(showFolder, pageNumber);
    // "@@@" contains "@@", so a result page whose script file exists counts as a script page too.
    page.quadrixScriptPage = text.contains(QLatin1String("@@")) && QFileInfo(scriptPath).isFile();
    if (page.quadrixScriptPage) {
        bool ok = false;
        const QString script = platform::readTextFileAnyEncoding(scriptPath, &ok);
        for (const QString& line : platform::splitLines(script))
            if (const QString t = line.trimmed(); !t.isEmpty()) page.script.append(t);
        page.scriptCopy = page.script;
    }
    page.quadrixResultPage = text.contains(QLatin1String("@@@"));

    // Gap preparation must see the script's values here, so the run comes first. Without a script
    // file nothing runs, but the placeholders are still replaced from the session's present state.
    if (page.quadrixResultPage) {
        gaps.clearAnswerList();
        runPageScript(session, page.script);
        replaceAllInDocument(overlay, QStringLiteral("[funtex1]"), session.state.funtex1);
        replaceAllInDocument(overlay, QStringLiteral("[funtex2]"), session.state.funtex2);
    }
    gaps.prepareGapTest(page.quadrixScriptPage, page.quadrixResultPage);
    // On a plain script page the gaps are prepared before the run. Result pages are excluded
    // because their script has already run above.
    if (page.quadrixScriptPage && !page.quadrixResultPage) runPageScript(session, page.script);
    return page;
}

// With an overlay at left 300, top 60, width 800, a test panel 200 wide goes to x 95, y 40. A
// media panel 400 wide on a 1280 screen goes to x 832 (1100 - 268), below the limit of 850.
QuestionPanelPlaces placeQuestionPanels(const QRect& overlay, const QSize& testPanel, const QSize& mediaPanel,
                                        int screenWidth) {
    QuestionPanelPlaces places;
    places.testPanel.setX(std::max(10, overlay.left() - testPanel.width() - 5));
    places.testPanel.setY(std::max(10, overlay.top() - 20));
    const int beside = overlay.left() + overlay.width() - int(std::lround(0.67 * mediaPanel.width()));
    places.mediaPanel.setX(std::max(0, std::min(beside, screenWidth - mediaPanel.width() - 30)));
    places.mediaPanel.setY(places.testPanel.y());
    return places;
}

QRect overlayBesideTestPanel(const QRect& overlay, const QRect& testPanel) {
    QRect beside = overlay;
    // QRect::right() is the last pixel inside, so a panel at 10 with width 200 ends at 209 and
    // moves an overlay starting at 150 to 215, leaving 5 pixels free. Only the left edge moves, so
    // the text gets narrower.
    if (!testPanel.isEmpty() && testPanel.left() < overlay.left() && testPanel.right() + 5 >= overlay.left())
        beside.setLeft(testPanel.right() + 6);
    return beside;
}

} // namespace runner::quadrixpanel
