#pragma once
// Evaluate: one formula text (Windows-1252 bytes) to one real number and a
// status, by the table-driven shift-reduce parser. It reads, never writes,
// the variables, and reparses on every call.

#include "expression/variabletable.h"

#include <stdexcept>
#include <string_view>

namespace expression {

// 0 syntax error (or stack overflow), 1 valid without variables, 2 valid with
// variables, 5 / 6 math error without / with variables. 1..3 is success.
using EvalStatus = int;

struct EvalResult {
    double value = 0.0;
    EvalStatus status = 0;
    bool ok() const { return status >= 1 && status <= 3; }
};

// A value beyond the range of double. Evaluate throws it instead of returning
// inf or NaN; the QUADRIX line evaluator catches it as an escaped error.
class RangeOverflow : public std::runtime_error {
public:
    RangeOverflow() : std::runtime_error("range overflow") {}
};

// A formula nested too deeply for the parser's 30-entry stack gives status 0
// and writes " STACK-ÜBERLAUF BEI DER FORMELAUSWERTUNG ! " to stderr. The
// working copy lives in fixed buffers: a call never allocates.
EvalResult Evaluate(std::string_view formula, const VariableTable& table);
// With the program's one table.
EvalResult Evaluate(std::string_view formula);

} // namespace expression
