/*
 * Stands in for the boxes of a running script: prepared answers replace the user, and m_shown
 * records what each box would have displayed. Every method logs its text before asking for an
 * answer, so the log also covers boxes left unanswered. When no answer comes, a pause counts as
 * confirmed, while the other boxes count as left with Esc.
 */
#include "quadrix/scriptedscriptdialogs.h"

namespace quadrix {

bool ScriptedScriptDialogs::pause(const QString& message) {
    m_shown << QStringLiteral("pause: ") + message;
    m_answers.echo(QStringLiteral("message"), message);
    const std::optional<QString> answer = m_answers.takeAnswer();
    if (!answer) return false; // no answers left: confirmed
    const QString a = answer->trimmed();
    // The keys are only pressed here, for polling after the box closes; the pause itself still
    // returns false, since only "ESC" leaves it.
    if (m_keys && a == QStringLiteral("F2")) m_keys->press(platform::PolledKey::F2);
    if (m_keys && a == QStringLiteral("F5")) m_keys->press(platform::PolledKey::F5);
    return a == QStringLiteral("ESC");
}

TextInputResult ScriptedScriptDialogs::textInput(const QString& caption, const QString& prompt,
                                                 const QString& initialText) {
    m_shown << QStringLiteral("input: ") + prompt;
    const std::optional<QString> answer =
        m_answers.ask(platform::ScriptedDialogs::Kind::Input, prompt, caption);
    if (!answer) return {false, initialText, true};
    return {true, *answer, false};
}

DataEntryResult ScriptedScriptDialogs::dataEntry(const DataEntryRequest& request) {
    m_gridRequests << request;
    // Kinds 2 and 3 ignore request.prompt and build theirs from the point's name.
    const QString prompt = request.kind == 1
                               ? request.prompt
                               : QStringLiteral("Koordinaten von Punkt (Vektor) ") + request.names;
    m_shown << QStringLiteral("grid: ") + prompt;
    const std::optional<QString> answer = m_answers.ask(platform::ScriptedDialogs::Kind::Input, prompt);
    if (!answer) return {QString(), true};
    return {*answer, false};
}

int ScriptedScriptDialogs::select(const QString& prompt, int count) {
    m_shown << QStringLiteral("select: ") + prompt;
    const std::optional<QString> answer = m_answers.ask(platform::ScriptedDialogs::Kind::Input, prompt);
    if (!answer) return -1;
    // With count 3, "2" gives 2, while "7" and "abc" both give 0.
    bool ok = false;
    const int digit = answer->trimmed().toInt(&ok);
    // Closing without a pick gives 0, as the box's close button does.
    return ok && digit >= 0 && digit <= count ? digit : 0;
}

} // namespace quadrix
