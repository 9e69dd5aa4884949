#pragma once
// The functions a formula may call, in degrees, and the power rule.

#include <cstdint>
#include <string_view>

namespace expression {

// In the order the tokenizer tries their names: "SQRT" comes before "SQR".
enum class Function : std::uint8_t {
    Deg,
    Rad,
    Tan,
    Asin,
    Acos,
    Log,
    Fak,
    Abs,
    Atan,
    Swi,
    Cos,
    Exp,
    Ln,
    Round,
    Sin,
    Sqrt,
    Sqr,
    Trunc
};

constexpr std::string_view kFunctionNames[] = {"DEG", "RAD",   "TAN",  "ASIN", "ACOS", "LOG",
                                               "FAK", "ABS",   "ATAN", "SWI",  "COS",  "EXP",
                                               "LN",  "ROUND", "SIN",  "SQRT", "SQR",  "TRUNC"};

// The result of a function or a power. On a math error the value is 0.
struct MathValue {
    double value = 0.0;
    bool mathError = false;
};

MathValue applyFunction(Function function, double argument);

// base ^ exponent by e^(exponent * ln |base|) with the sign worked out first.
MathValue power(double base, double exponent);

} // namespace expression
