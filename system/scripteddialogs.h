#pragma once
// Dialogs for tests and command-line tools: every call is recorded with its
// exact text, and answers come from a list. The answer "ESC" leaves a dialog
// with Esc. When the answers run out, every asking dialog is left with Esc.

#include "system/dialogs.h"

#include <QStringList>
#include <QTextStream>

#include <deque>
#include <vector>

namespace platform {

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Input, Question, OpenFile, SaveFile, Print };
    struct Record {
        Kind kind;
        QString text; // message text, or the prompt of an asking dialog
        QString caption;
        MessageIcon icon = MessageIcon::None;
        std::optional<QPoint> at = {}; // where a placed message box was put
    };

    ScriptedDialogs() = default;
    explicit ScriptedDialogs(QStringList answers);

    void addAnswer(const QString& answer) { m_answers.push_back(answer); }
    void setAnswers(const QStringList& answers);
    bool hasAnswer() const { return !m_answers.empty(); }
    // Takes the next answer; nullopt when none is left.
    std::optional<QString> takeAnswer();

    // Echo each call to `stream` as "message: TEXT" or "ask: PROMPT"
    // (line breaks inside written as " | "), as the command-line tools do.
    void echoTo(QTextStream* stream) { m_echo = stream; }
    // Writes one record line to the echo stream, for dialogs built on top of this one.
    void echo(const QString& prefix, const QString& text);
    static QString oneLine(const QString& text);

    const std::vector<Record>& records() const { return m_records; }
    // The texts of all message boxes, in order.
    QStringList messages() const;
    void clear() { m_records.clear(); }

    // What print() answers; Printed by default. Printed jobs are kept.
    void setPrintResult(PrintResult r) { m_printResult = r; }
    const std::vector<PrintJob>& printed() const { return m_printed; }

    void message(const QString& text, const QString& caption = {},
                 MessageIcon icon = MessageIcon::None) override;
    void messageAt(const QString& text, QPoint topLeft) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText = {}) override;
    bool question(const QString& text, const QString& caption = {}) override;
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    PrintResult print(const PrintJob& job) override;

    // Records an asking dialog and takes its answer: nullopt for Esc.
    std::optional<QString> ask(Kind kind, const QString& prompt, const QString& caption = {});

private:
    std::deque<QString> m_answers;
    std::vector<Record> m_records;
    std::vector<PrintJob> m_printed;
    PrintResult m_printResult = PrintResult::Printed;
    QTextStream* m_echo = nullptr;
};

} // namespace platform
