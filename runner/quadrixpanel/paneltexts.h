#pragma once
// The fixed texts of the embedded QUADRIX panel: messages, the key help of
// [?], the start script (Memo8), the demo script titles and the prompt of the
// demo script box.

#include <QString>
#include <QStringList>

namespace runner::quadrixpanel {

inline constexpr int kDemoScriptCount = 30;

QString clearQuestionText();   // F2
QString restoreSwitchText();   // after F10
QString wrongDemoNumberText(); // F9
QString dataErrorText();       // a file that cannot be read or written
QString problemCaption();
QString firstLoadHintText(); // before the first open dialog of a run
QString fileNameQuestionText();
QString fileFilter(); // open and save dialogs, in Qt's form

// The key help of [?], lines joined by carriage returns.
QString keyHelpText();
// Memo8: the incircle demonstration Shift+F11 loads.
QStringList startScriptLines();
// Title of demo script n (1 .. 30); empty outside.
QString demoScriptTitle(int n);
// The prompt of the "Demoskripts" box, lines joined by carriage returns and
// filled with blanks to one width.
QString demoScriptPrompt();

} // namespace runner::quadrixpanel
