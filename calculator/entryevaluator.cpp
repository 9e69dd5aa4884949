/*
 * Normalises the typed text and tries it as a command, then as an assignment, then as a plain
 * formula. Commands come first because an empty answer from runCommand is the signal to go on.
 * Assignments write to the shared variables that later entries read.
 */
#include "calculator/entryevaluator.h"

#include "calculator/calculatormath.h"
#include "numbers/numbertext.h"
#include "system/textreplace.h"

namespace calculator {

namespace {

std::optional<double> valueOf(const QString& formula, const expression::VariableTable& variables) {
    const expression::EvalResult r = evaluateText(formula, variables);
    if (!r.ok()) return std::nullopt;
    return r.value;
}

EntryAnswer assignment(const QString& entry, Environment& env) {
    const qsizetype at = entry.indexOf(u'=');
    QString left = entry.left(at).trimmed();
    QString right = entry.mid(at + 1).trimmed();
    // An empty side counts as 0, so "a=" stores 0 in a.
    if (left.isEmpty()) left = QStringLiteral("0");
    if (right.isEmpty()) right = QStringLiteral("0");

    QChar target;
    // The right side is tried first, so "a=b" copies b into a. "5=a" has no letter on the left and
    // takes the other branch, which stores 5 in a.
    std::optional<double> value = valueOf(right, env.variables);
    if (value && isSingleLetter(left)) {
        target = left.at(0);
    } else {
        value = valueOf(left, env.variables);
        if (value && isSingleLetter(right)) target = right.at(0);
    }
    if (target.isNull()) return {kAssignmentFailed};
    const int index = expression::VariableTable::indexOf(static_cast<char>(target.toLatin1()));
    env.variables.set(index, *value);
    // The table counts letters from 1, the answer from 0: for a the index is 1 and 0 is reported.
    return {compactValue(*value, env.decimalPlaces), index - 1};
}

} // namespace

bool isSingleLetter(const QString& text) {
    if (text.size() != 1) return false;
    const char16_t c = text.at(0).unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString compactValue(double v, int decimalPlaces) {
    return quadrix::CompactNumber(quadrix::NumberText(v, decimalPlaces));
}

EntryAnswer evaluateEntry(const QString& entryText, Environment& env) {
    QString entry = entryText.trimmed();
    platform::replaceAll(entry, QStringLiteral("^^"), QStringLiteral("^"), false);
    // A lone letter empties the entry instead of showing the variable's value.
    if (isSingleLetter(entry)) return {QString()};

    entry = entry.toLower();
    // One comma outside kom is a decimal comma; kom needs its comma, and two
    // or more commas separate arguments.
    if (entry.count(u',') == 1 && !entry.contains(QStringLiteral("kom")))
        platform::replaceAll(entry, QStringLiteral(","), QStringLiteral("."), false);

    const QString commandAnswer = runCommand(entry, env);
    if (!commandAnswer.isEmpty()) return {commandAnswer};
    if (entry.contains(u'=')) return assignment(entry, env);

    const std::optional<double> v = valueOf(entry, env.variables);
    return {v ? compactValue(*v, env.decimalPlaces) : kFailed};
}

} // namespace calculator
