#pragma once
// The boxes a running script opens: the pause box, the formula input, the
// data entry grid and the selection box. The runner tests the Esc, F2 and F5
// keys itself after a box closes (through platform::KeyState); a form that
// knows it was left with Esc says so in its result as well.

#include <QString>

namespace quadrix {

struct TextInputResult {
    bool ok = false;      // "<Ok>" closed the box
    QString text;         // the edited text; the initial text when not ok
    bool escaped = false; // left with Esc
};

struct DataEntryRequest {
    int kind = 1; // 1 variables, 2 plane point, 3 space point
    int columns = 1;
    QString names;  // comma list of the column names (the point's name for kinds 2, 3)
    QString prompt; // shown for kind 1
    QString values; // comma list of the default cell texts
    bool calculatorOnDoubleClick = false;
};

struct DataEntryResult {
    QString text; // the cell texts joined by ",", or empty
    bool escaped = false;
};

class ScriptDialogs {
public:
    virtual ~ScriptDialogs() = default;

    // The pause box (caption "<Esc><ok>") with a message; true when left with Esc.
    virtual bool pause(const QString& message) = 0;
    // The formula input box.
    virtual TextInputResult textInput(const QString& caption, const QString& prompt,
                                      const QString& initialText) = 0;
    // The data entry grid.
    virtual DataEntryResult dataEntry(const DataEntryRequest& request) = 0;
    // The selection box with `count` choices (1..9): 1..count, 0 for "0", -1 after Esc.
    virtual int select(const QString& prompt, int count) = 0;
};

} // namespace quadrix
