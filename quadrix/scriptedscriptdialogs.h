#pragma once
// The boxes of a run answered from the list of a platform::ScriptedDialogs,
// for tests and the quadrix tool. Pause boxes write "message: TEXT" and take
// any line ("ESC" is Esc; "F2" and "F5" press that key as the box closes);
// the other boxes write "ask: PROMPT" and take their answer line: the text,
// the cells joined by ",", the digit. With no answers left a pause is
// confirmed and every other box is left with Esc.

#include "quadrix/scriptdialogs.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QStringList>

namespace quadrix {

class ScriptedScriptDialogs : public ScriptDialogs {
public:
    // `keys` (optional) receives F2 / F5 presses named by a pause answer.
    explicit ScriptedScriptDialogs(platform::ScriptedDialogs& answers,
                                   platform::ScriptedKeyState* keys = nullptr)
        : m_answers(answers), m_keys(keys) {}

    bool pause(const QString& message) override;
    TextInputResult textInput(const QString& caption, const QString& prompt,
                              const QString& initialText) override;
    DataEntryResult dataEntry(const DataEntryRequest& request) override;
    int select(const QString& prompt, int count) override;

    // Every box shown, in order: "pause: TEXT", "input: PROMPT", "grid: PROMPT", "select: PROMPT".
    const QStringList& shown() const { return m_shown; }
    // The requests the data entry grid received.
    const QList<DataEntryRequest>& gridRequests() const { return m_gridRequests; }

private:
    platform::ScriptedDialogs& m_answers;
    platform::ScriptedKeyState* m_keys;
    QStringList m_shown;
    QList<DataEntryRequest> m_gridRequests;
};

} // namespace quadrix
