#pragma once
// The line evaluator: one line of the script text, read as a command, a point
// definition, an assignment or a query, carried out and written back.

#include "quadrix/session.h"

namespace quadrix {

// How the evaluation of one line went; the script checker reports the failures.
enum class LineResult {
    Done,           // evaluated, or nothing to evaluate (labels, statements, text)
    FormulaFailed,  // an assignment or query whose formula has no value
    PointMalformed, // a point definition without two or three coordinates
    CommandFailed,  // a command routine stopped with an error
};

// Evaluates line n of the session's text. `callerText` is the caller's copy
// of the line (F1: the line as it stands; the runner: trimmed); an appended
// value follows it. Never throws: an error escaping a command sets scriptErrorFlag.
LineResult EvaluateLine(Session& session, int n, const QString& callerText);

// The text of line n cut before its first "//" (what text commands print).
QString CurrentLineText(const Session& session, int n);

// Step mode, before a command on line n runs: empties the old result lines
// below it (up to the next "." line or the next command line).
void ClearOldResults(Session& session, int n);

// Removes result lines from `text` from `startLine` on (stopping at "end."
// when asked), keeping control lines, so that a script can run again. Each
// block of results becomes one empty line. The caret goes to the start line.
// Dispatcher-free: the panel uses it on its own text.
void CompressResults(ScriptText& text, int startLine, bool stopAtEnd);

} // namespace quadrix
