#pragma once
// How QUADRIX writes numbers into its text, and how it puts variable values
// into argument texts. All conversions use the C locale, never the system's.

#include "expression/variabletable.h"

#include <QString>

namespace quadrix {

// v in fixed-point notation with exactly `decimalPlaces` decimals (no point
// for 0), no blanks; magnitudes from 1e36 on in exponent notation.
// 4.7697 -> "4.77", 12 -> "12.00", -0.004 -> "-0.00" with 2 decimals.
QString NumberText(double v, int decimalPlaces);

// Blanks and one leading "+" removed; empty when the rest is no number;
// trailing zeros and then a trailing "." stripped: "2.5000" -> "2.5", "7.000" -> "7".
QString CompactNumber(const QString& numberText);

// Whether `text` is a decimal number as the language reads one: optional
// sign, digits with an optional ".", optional exponent; no blanks.
bool isNumberLiteral(const QString& text);
// Reads such a number; false (and 0) when it is none.
bool readNumber(const QString& text, double* value);

// Every letter A..Z, in either case, replaced by its variable's value (16
// decimals, then CompactNumber). Purely textual: "sin" loses its letters too.
QString SubstituteVariables(const QString& text, const expression::VariableTable& variables);

} // namespace quadrix
