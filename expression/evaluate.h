#pragma once
// Evaluate: one formula text (Windows-1252 bytes) to one real number and a
// status, by the table-driven shift-reduce parser. It reads, never writes,
// the variables, and reparses on every call.

#include "expression/variabletable.h"

#include <stdexcept>
#include <string_view>

namespace expression {

// How an evaluation ended. The values are the codes that texts and messages
// show, except StackOverflow, which they show as 0 like a syntax error.
enum class EvalStatus {
    SyntaxError = 0,
    Valid = 1,              // without variables
    ValidWithVariables = 2, // a variable was read
    MathError = 5,          // 4 added to Valid
    MathErrorWithVariables = 6,
    StackOverflow = 10, // nested too deeply for the parser's 30-entry stack
};

// The code shown for the status: 0, 1, 2, 5 or 6.
int statusCode(EvalStatus status);

// The program's diagnostic note for EvalStatus::StackOverflow.
inline constexpr std::string_view kStackOverflowNote = " STACK-\xC3\x9C"
                                                       "BERLAUF BEI DER FORMELAUSWERTUNG ! ";

struct EvalResult {
    double value = 0.0;
    EvalStatus status = EvalStatus::SyntaxError;
    bool ok() const { return status == EvalStatus::Valid || status == EvalStatus::ValidWithVariables; }
};

// A value beyond the range of double. Evaluate throws it instead of returning
// inf or NaN; the QUADRIX line evaluator catches it as an escaped error.
class RangeOverflow : public std::runtime_error {
public:
    RangeOverflow() : std::runtime_error("range overflow") {}
};

// A formula nested too deeply for the parser's 30-entry stack gives
// EvalStatus::StackOverflow and the value 0; the caller decides whether to
// write kStackOverflowNote. The working copy lives in fixed buffers: a call
// never allocates.
EvalResult Evaluate(std::string_view formula, const VariableTable& table);
// With the program's one table.
EvalResult Evaluate(std::string_view formula);

} // namespace expression
