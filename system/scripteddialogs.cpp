/*
 * Plays the user from a queue of answers. Every dialog call adds a Record; message boxes and
 * asking dialogs also echo their text and take one answer from the front of the queue, while print
 * takes none and returns the preset result. The asking calls all run through ask, so Esc and an
 * empty queue mean the same to each of them.
 */
#include "system/scripteddialogs.h"

namespace platform {

ScriptedDialogs::ScriptedDialogs(QStringList answers) {
    setAnswers(answers);
}

void ScriptedDialogs::setAnswers(const QStringList& answers) {
    m_answers.assign(answers.begin(), answers.end());
}

std::optional<QString> ScriptedDialogs::takeAnswer() {
    if (m_answers.empty()) return std::nullopt;
    QString a = m_answers.front();
    m_answers.pop_front();
    return a;
}

QString ScriptedDialogs::oneLine(const QString& text) {
    QString t = text;
    // The pair goes first; otherwise one "\r\n" would turn into two separators.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    t.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    t.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return t;
}

void ScriptedDialogs::echo(const QString& prefix, const QString& text) {
    if (!m_echo) return;
    *m_echo << prefix << QStringLiteral(": ") << oneLine(text) << '\n';
    m_echo->flush();
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const Record& r : m_records)
        if (r.kind == Kind::Message) out << r.text;
    return out;
}

void ScriptedDialogs::message(const QString& text, const QString& caption, MessageIcon icon) {
    m_records.push_back({Kind::Message, text, caption, icon});
    echo(QStringLiteral("message"), text);
    takeAnswer(); // a message box consumes one answer line, whatever it says
}

void ScriptedDialogs::messageAt(const QString& text, QPoint topLeft) {
    message(text);
    // message has just appended its record, so back() is this box.
    m_records.back().at = topLeft;
}

std::optional<QString> ScriptedDialogs::ask(Kind kind, const QString& prompt, const QString& caption) {
    m_records.push_back({kind, prompt, caption, MessageIcon::None});
    echo(QStringLiteral("ask"), prompt);
    std::optional<QString> a = takeAnswer();
    // The match is exact, so "esc" is an ordinary answer. An empty answer line comes back as an
    // empty string, not as nullopt.
    if (!a || *a == QStringLiteral("ESC")) return std::nullopt;
    return a;
}

std::optional<QString> ScriptedDialogs::input(const QString& caption, const QString& prompt, const QString&) {
    return ask(Kind::Input, prompt, caption);
}

bool ScriptedDialogs::question(const QString& text, const QString& caption) {
    const std::optional<QString> a = ask(Kind::Question, text, caption);
    if (!a) return false;
    // Surrounding spaces and case do not count, so " Ja " is a yes; an answer other than these
    // four words is a no.
    const QString v = a->trimmed().toLower();
    return v == QStringLiteral("yes") || v == QStringLiteral("ja") || v == QStringLiteral("y") ||
           v == QStringLiteral("j");
}

std::optional<QString> ScriptedDialogs::openFileName(const QString& caption, const QString&, const QString&) {
    return ask(Kind::OpenFile, caption, caption);
}

std::optional<QString> ScriptedDialogs::saveFileName(const QString& caption, const QString&, const QString&) {
    return ask(Kind::SaveFile, caption, caption);
}

PrintResult ScriptedDialogs::print(const PrintJob& job) {
    m_records.push_back({Kind::Print, job.title, {}, MessageIcon::None});
    // The job is kept only when the preset result is Printed; its record is made either way.
    if (m_printResult == PrintResult::Printed) m_printed.push_back(job);
    return m_printResult;
}

} // namespace platform
