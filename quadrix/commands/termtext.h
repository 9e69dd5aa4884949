#pragma once
// The text side of KPX and VEK terms: the preparation that turns signs into
// multiplications, and finding the operators that stand outside parentheses.
// Both evaluators split a term at the rightmost such operator of the weakest
// kind, which is the same as folding its pieces from the left.

#include "expression/evaluate.h"
#include "expression/variabletable.h"

#include <QString>
#include <QStringList>

namespace quadrix::terms {

// A term nested deeper than this (parentheses or operators) is refused rather
// than risking the stack or a long wait.
constexpr int kMaxTermDepth = 400;

// All blanks removed; a leading "+" or "-" becomes "(0+1)*" or "(0-1)*" in
// front of the rest; then every "(-" becomes "((0-1)*" and every "(+" "((0+1)*".
QString prepareTerm(const QString& term);

// The pieces of `term` between the occurrences of `op` outside parentheses
// (one piece when there is none).
QStringList splitOutside(const QString& term, QChar op);

// The position of the rightmost `op` outside parentheses, or -1.
qsizetype rightmostOutside(const QString& term, QChar op);

// "(" first and ")" last: the term is one parenthesised term.
bool isParenthesised(const QString& term);

// A single letter A..Z (either case).
bool isPointName(const QString& term);

// A real formula through the evaluator, with the variables.
expression::EvalResult evaluateReal(const QString& formula, const expression::VariableTable& variables);

} // namespace quadrix::terms
