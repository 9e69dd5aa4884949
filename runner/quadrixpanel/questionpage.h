#pragma once
// A question page of a question show: its section of asktext.rtf in the
// overlay, and its QUADRIX script "_<n>mskript.txt" when the section has
// "@@" (a script page) or "@@@" (a result page, whose script runs before the
// gaps are prepared so that [funtex1], [funtex2] and the gaps see its values).
// The gaps belong to the test mode; it is reached through QuestionGaps.

#include "quadrix/session.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextDocument>

namespace runner::quadrixpanel {

// The test mode's part of a question page.
class QuestionGaps {
public:
    virtual ~QuestionGaps() = default;
    virtual void clearAnswerList() = 0; // Memo6
    // Prepares the gaps of the overlay. On a script page the variables are
    // not cleared first and a question gap [V, formula] also stores V; on a
    // result page value gaps use the page's decimals.
    virtual void prepareGapTest(bool quadrixScriptPage, bool quadrixResultPage) = 0;
};

struct QuestionPageState {
    bool backAllowed = false; // "~" in asktext.rtf
    bool examMode = false;    // "??" in asktext.rtf
    bool readOnly = true;     // unless the section has "$"
    bool quadrixScriptPage = false;
    bool quadrixResultPage = false;
    QStringList script;     // RichEdit5: the page script, trimmed, without empty lines
    QStringList scriptCopy; // RichEdit3: the copy that restores it
};

// The script file of page n: "_<n>mskript.txt" in the show folder.
QString pageScriptPath(const QString& showFolder, int pageNumber);

// Copies section `counter` of `asktext` (from the line "#counter" up to
// "#counter+1", or the end) into `overlay` with its formats, without the
// marker line, the first "#0" replaced by a blank.
void copyQuestionSection(const QTextDocument& asktext, int counter, QTextDocument& overlay);

// Steps 2, 3, 4 and 6 of building the page: section, flags, script and its run.
QuestionPageState buildQuestionPage(const QTextDocument& asktext, int counter, int pageNumber,
                                    const QString& showFolder, QTextDocument& overlay,
                                    quadrix::Session& session, QuestionGaps& gaps);

// Where the first question page puts the test panel (left of the overlay) and
// the media picture panel (at the test panel's top, reaching 67 % of its
// width over the overlay's right part). Where the overlay nearly fills the
// screen's width, that would push the media picture panel past the right
// edge: it then stays at its start place, 30 pixels from the edge.
struct QuestionPanelPlaces {
    QPoint testPanel;
    QPoint mediaPanel;
};
QuestionPanelPlaces placeQuestionPanels(const QRect& overlay, const QSize& testPanel, const QSize& mediaPanel,
                                        int screenWidth);
// On 4:3 screens the test panel, held 10 pixels from the screen's edge,
// covers the left part of the question text with its gaps: the text then
// starts 5 pixels right of the panel.
QRect overlayBesideTestPanel(const QRect& overlay, const QRect& testPanel);

} // namespace runner::quadrixpanel
