#pragma once
// Checking a QUADRIX script without a window: it runs once, headless, with
// every dialog left with Esc (pauses confirmed), and every line whose
// evaluation failed or that set the error flag is reported with its line in
// the file. Used by `quadrix check` and by the show checker for the scripts
// of question pages. A run is bounded by a number of evaluated lines and by
// time, so that a script that loops for ever or waits long still ends.

#include <QString>
#include <QStringList>

#include <vector>

class QTextStream;

namespace scriptcheck {

struct FailedLine {
    int line = 0; // 1-based line of the file
    QString text; // the line as it stands in the file
    QString reason;
};

struct ScriptCheck {
    std::vector<FailedLine> failures; // in the order of the file, each line once
    bool endedWithError = false;      // the error flag was set when the run ended
    bool stoppedAtLimit = false;      // the run was ended by the line or time bound
};

struct CheckOptions {
    int screenWidth = 1024;
    int screenHeight = 768;
    // The show's panel trims every line and drops empty ones before it runs a
    // page's script; lines are still reported with their number in the file.
    bool trimAndDropEmpty = false;
    long long maxEvaluatedLines = 200000;
    int maxMilliseconds = 10000;
    // Where the run's messages go as "message: TEXT" (none: they are dropped).
    QTextStream* messages = nullptr;
};

// The offscreen GUI platform the drawing needs is made on first use.
ScriptCheck checkScript(const QStringList& fileLines, const CheckOptions& options = {});

} // namespace scriptcheck
