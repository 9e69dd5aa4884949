#pragma once
// What Enter does with the calculator's entry: a formula, an assignment in
// either direction, or one of the seven commands pfz, qua, dif, int, nul,
// kom and gau. The answer is the text the entry shows afterwards.

#include "expression/variabletable.h"
#include "system/dialogs.h"
#include "system/keystate.h"

#include <QString>

namespace calculator {

// What the commands work with: the shared variables, the decimals of every
// number shown, the message port (int's argument message) and the Esc key
// (it cancels the factorisation and the root search).
struct Environment {
    expression::VariableTable& variables;
    int decimalPlaces;
    platform::Dialogs& dialogs;
    platform::KeyState& keys;
};

struct EntryAnswer {
    QString shown;             // the entry's new text
    int assignedVariable = -1; // 0..25 when an assignment stored a value
};

// The failure texts: formulas and commands, and assignments.
inline const QString kFailed = QStringLiteral(" Fehler ");
inline const QString kAssignmentFailed = QStringLiteral(" Fehler");

// Evaluates the entry text as Enter or F1 does.
EntryAnswer evaluateEntry(const QString& entryText, Environment& environment);

// A command entry (already trimmed and lower-cased); empty when the entry
// names none of the seven commands.
QString runCommand(const QString& entry, Environment& environment);

// One ASCII letter and nothing else.
bool isSingleLetter(const QString& text);

// The compact value: "2.5", "0.33", "10" with two decimals.
QString compactValue(double v, int decimalPlaces);

} // namespace calculator
