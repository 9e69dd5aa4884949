/*
 * Feeds formula texts to the evaluator and checks the value and status that come back. One table
 * of rows covers grammar, functions, numbers and errors, and a parameterised test runs each row
 * with its own variable table holding a and x. Separate tests take what a row cannot express:
 * exceptions, the cut after 159 characters, the program-wide variable table and the limit of the
 * parser's stack. Rows hold numeric status codes, while the separate tests mainly compare the
 * enum, because a stack overflow and a syntax error share the code 0.
 */
#include "expression/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using expression::EvalResult;
using expression::EvalStatus;
using expression::Evaluate;
using expression::VariableTable;

namespace {

// Doubles as a switch: a row with this tolerance is compared with ==, so the result must match the
// expected double to the last bit.
constexpr double kExact = 0.0;
// For results that pass through library functions such as sin or log, whose last bits may differ
// between platforms.
constexpr double kRounding = 1e-14;

// Rows are written as positional lists, so the order of these fields is part of the table. A new
// field belongs at the end with a default, or the values of the existing rows shift into the wrong
// members.
struct Case {
    std::string formula;
    double a = 0.0; // the variables a and x, all others 0
    double x = 0.0;
    double value = 0.0;
    // The number from statusCode, not the enum. In the rows 0 is a syntax error, 1 a valid result,
    // 2 a valid result that read a variable, 5 a math error and 6 a math error in a formula with a
    // variable.
    int status = 0;
    double tolerance = kExact;
    // Added to the message when a row fails; rows that explain themselves leave it empty.
    const char* why = "";
};

// Syntax errors and math errors always come with the value 0.
const std::vector<Case> kCases = {
    // precedence, associativity, signs
    {"2+3*4", 0, 0, 14, 1, kExact, "times before plus"},
    {"a+1", 2, 0, 3, 2, kExact, "reading a variable gives status 2"},
    {"A+a", 2, 0, 4, 2, kExact, "letters are case-insensitive"},
    {"2^3^2", 0, 0, 512, 1, kExact, "power is right-associative"},
    {"-2^2", 0, 0, -4, 1, kExact, "leading minus becomes (-1)* and binds looser than ^"},
    {"(-2^2)", 0, 0, -4, 1, kExact, "minus after ( is rewritten the same way"},
    {"3*-2^2", 0, 0, 12, 1, kExact, "unary minus inside binds tighter than ^"},
    {"(-3)^2", 0, 0, 9, 1, kExact, "parenthesised negative base"},
    {"(-2)^3", 0, 0, -8, 1, kExact, "odd exponent keeps the sign"},
    {"2^-1", 0, 0, 0.5, 1, kExact, "unary minus in the exponent"},
    {"-x", 0, 3, -3, 2, kExact, "leading minus on a variable"},
    {"+2", 0, 0, 2, 1, kExact, "leading plus is dropped"},
    {"(+2)*3", 0, 0, 6, 1, kExact, "plus after ( is rewritten"},
    {"--2", 0, 0, 2, 1, kExact, "leading minus, then a unary minus"},
    {"8/4/2", 0, 0, 1, 1, kExact, "division is left-associative"},
    {"10-4-3", 0, 0, 3, 1, kExact, "minus is left-associative"},
    {"3*+2", 0, 0, 0, 0, kExact, "plus only at the start or after ("},
    {"3*--2", 0, 0, 0, 0, kExact, "two unary minus signs inside"},
    // preprocessing
    {" 2 * P I ", 0, 0, 6.28318530717958, 1, kExact, "blanks go first, then PI is found"},
    {"2PI", 0, 0, 23.14159265358979, 1, kExact, "PI is replaced as text"},
    {"2*pi", 0, 0, 6.28318530717958, 1, kExact, "PI has 15 digits"},
    {"2\t+1", 0, 0, 0, 0, kExact, "a tab is not a blank"},
    {"2+\xE4", 0, 0, 0, 0, kExact, "an umlaut (1252) is a bad character"},
    {"2*\x01", 0, 0, 0, 0, kExact, "a control character is bad, never a replacement"},
    {"", 0, 0, 0, 0, kExact, "empty text"},
    {"   ", 0, 0, 0, 0, kExact, "only blanks"},
    {"+", 0, 0, 0, 0, kExact, "only a sign"},
    // functions in degrees
    {"sin(30)", 0, 0, 0.5, 1, kRounding, ""},
    {"cos(90)", 0, 0, 0, 1, kExact, "cos below 1e-12 is exactly 0"},
    {"tan(45)", 0, 0, 1, 1, kRounding, ""},
    {"tan(90)", 0, 0, 0, 5, kExact, "cos 90 is 0"},
    {"sin(deg(pi/6))", 0, 0, 0.5, 1, kRounding, ""},
    {"rad(180)", 0, 0, 3.141592653589793, 1, kExact, "full-precision pi"},
    {"atan(-1)", 0, 0, 135, 1, kExact, "atan range is 0..180"},
    {"atan(1)", 0, 0, 45, 1, kRounding, "ATAN is found before TAN"},
    {"acos(0)", 0, 0, 90, 1, kExact, ""},
    {"acos(-0.5)", 0, 0, 120, 1, 1e-12, "negative arctangent plus 180"},
    {"acos(1E-13)", 0, 0, 90, 1, kExact, "tiny argument is taken as 0"},
    {"asin(-1)", 0, 0, -90, 1, kExact, ""},
    {"asin(0.5)", 0, 0, 30, 1, 1e-12, ""},
    {"acos(1.0000001)", 0, 0, 0, 5, kExact, "outside -1..1"},
    {"asin(-1.5)", 0, 0, 0, 5, kExact, "outside -1..1"},
    {"log(1000)", 0, 0, 3, 1, kRounding, ""},
    {"log(0)", 0, 0, 0, 5, kExact, ""},
    {"ln(-1)", 0, 0, 0, 5, kExact, ""},
    {"exp(0)", 0, 0, 1, 1, kExact, ""},
    {"exp(451)", 0, 0, 0, 5, kExact, "exponent limit"},
    {"sqrt(16)", 0, 0, 4, 1, kExact, "SQRT before SQR"},
    {"sqr(3)", 0, 0, 9, 1, kExact, ""},
    {"sqrt(-1)", 0, 0, 0, 5, kExact, ""},
    {"sqr(1E151)", 0, 0, 0, 5, kExact, "SQR limit"},
    {"abs(-2.5)", 0, 0, 2.5, 1, kExact, ""},
    {"round(2.5)", 0, 0, 2, 1, kExact, "ties to even"},
    {"round(3.5)", 0, 0, 4, 1, kExact, "ties to even"},
    {"round(-2.5)", 0, 0, -2, 1, kExact, "ties to even"},
    {"round(-3.5)", 0, 0, -4, 1, kExact, "ties to even"},
    {"round(0.5)", 0, 0, 0, 1, kExact, "ties to even"},
    {"round(2.6)", 0, 0, 3, 1, kExact, ""},
    {"round(1E19)", 0, 0, 0, 5, kExact, "ROUND limit"},
    {"trunc(-2.7)", 0, 0, -2, 1, kExact, "toward zero"},
    {"trunc(-1E19)", 0, 0, 0, 5, kExact, "TRUNC limit"},
    {"fak(5)", 0, 0, 120, 1, kExact, ""},
    {"fak(4.7)", 0, 0, 24, 1, kExact, "integer part"},
    {"fak(0)", 0, 0, 1, 1, kExact, ""},
    {"fak(151)", 0, 0, 0, 5, kExact, "FAK limit"},
    {"fak(-1)", 0, 0, 0, 5, kExact, ""},
    {"swi(3)", 0, 0, 3, 1, kExact, "SWI passes its argument on"},
    {"SIN30", 0, 0, 0, 0, kExact, "a function needs parentheses"},
    {"sin(a)*2", 30, 0, 1, 2, kRounding, "function of a variable"},
    // power rules
    {"(-8)^(1/3)", 0, 0, 0, 5, kExact, "negative base, fractional exponent"},
    {"0^0", 0, 0, 1, 1, kExact, ""},
    {"0^2", 0, 0, 0, 1, kExact, ""},
    {"0^(-1)", 0, 0, 0, 5, kExact, ""},
    {"10^(-200)", 0, 0, 0, 5, kExact, "tiny powers are errors, not 0"},
    {"10^200", 0, 0, 0, 5, kExact, "exponent limit"},
    {"10^195", 0, 0, 1e195, 1, kExact, "195 ln 10 = 449.0 is inside the limit"},
    {"10^196", 0, 0, 0, 5, kExact, "196 ln 10 = 451.3 is outside"},
    {"0.1^195*1E200", 0, 0, 1e5, 1, 1e-6, "the same limit below 1"},
    {"0.1^196*1E200", 0, 0, 0, 5, kExact, "the same limit below 1"},
    {"(-10)^195", 0, 0, -1e195, 1, kExact, "sign of an odd power near the limit"},
    {"x^0.5", 0, 2, 1.4142135623730951, 2, kExact, ""},
    // math errors and status
    {"1/0", 0, 0, 0, 5, kExact, ""},
    {"1/a", 0, 0, 0, 6, kExact, "math error with a variable"},
    {"1/0*a", 0, 0, 0, 6, kExact, "a variable after the math error still counts"},
    {"1/0+", 0, 0, 0, 0, kExact, "a later syntax error wins over a math error"},
    {"1E-13", 0, 0, 0, 1, kExact, "results below 1e-12 are 0"},
    {"1E-13+1", 0, 0, 1.0000000000001, 1, kExact, ""},
    {"x-x", 0, 0.1, 0, 2, kExact, ""},
    // numbers
    {".5*2", 0, 0, 1, 1, kExact, ""},
    {".5.3", 0, 0, 0, 0, kExact, "a run from a point stops at the next point: two numbers"},
    {"1.2.3", 0, 0, 0, 5, kExact, "a run from a digit takes every point"},
    {"2.", 0, 0, 2, 1, kExact, ""},
    {".", 0, 0, 0, 0, kExact, "a lone point is bad"},
    {"2E3", 0, 0, 2000, 1, kExact, ""},
    {"2E-3", 0, 0, 0.002, 1, kExact, ""},
    {"2E+3", 0, 0, 2000, 1, kExact, ""},
    {"2E", 0, 0, 0, 5, kExact, "exponent without digits"},
    {"2E1234", 0, 0, 0, 0, kExact, "three exponent digits, then a second number"},
    {"1E-400", 0, 0, 0, 1, kExact, "underflow is 0 without error"},
    // syntax
    {"2*", 0, 0, 0, 0, kExact, ""},
    {"(2", 0, 0, 0, 0, kExact, ""},
    {"2)", 0, 0, 0, 0, kExact, ""},
    {"()", 0, 0, 0, 0, kExact, ""},
    {"AB", 0, 0, 0, 0, kExact, "no implicit multiplication"},
    {"2A", 0, 0, 0, 0, kExact, "no implicit multiplication"},
    {"6:3", 0, 0, 0, 0, kExact, "colon after a number"},
    {"a:b", 0, 0, 0, 0, kExact, "the reserved rule has no value"},
    {"2?3", 0, 0, 0, 0, kExact, "bad character"},
};

// Names the row by its formula in test listings, control and 1252 bytes as <hex>.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"';
    // The loop variable must be unsigned. As a signed char the byte E4 would be negative, and %02X
    // would print it widened as FFFFFFE4.
    for (unsigned char ch : c.formula) {
        if (ch < 0x20 || ch >= 0x7F) {
            char hex[8];
            // Two hex digits with the brackets make four characters and the terminating zero,
            // which fits the eight bytes: the byte E4 becomes <E4>.
            std::snprintf(hex, sizeof hex, "<%02X>", ch);
            *os << hex;
        } else {
            *os << ch;
        }
    }
    *os << '"';
}

// Needs no state of its own. The failure message shows the row through PrintTo, which googletest
// finds because it stands in the same namespace as Case.
class EvaluateCases : public testing::TestWithParam<Case> {};

// The checks are EXPECT rather than ASSERT, so a failing row reports a wrong status and a wrong
// value together.
TEST_P(EvaluateCases, GivesValueAndStatus) {
    const Case& c = GetParam();
    VariableTable table;
    table.set('a', c.a);
    table.set('x', c.x);
    const EvalResult r = Evaluate(c.formula, table);
    EXPECT_EQ(expression::statusCode(r.status), c.status) << c.why;
    if (c.tolerance == kExact)
        EXPECT_EQ(r.value, c.value) << c.why;
    else
        EXPECT_NEAR(r.value, c.value, c.tolerance) << c.why;
    // Needed besides the comparison above, because -0.0 == 0.0 is true and a negative zero would
    // pass there. Formulas such as round(0.5) or 1E-13 must give the plain 0.
    EXPECT_FALSE(std::signbit(r.value) && r.value == 0.0) << "negative zero";
}

// The rows get their index as test name, so a row inserted in the middle renumbers those after it;
// a new row at the end leaves the others as they are.
INSTANTIATE_TEST_SUITE_P(Table, EvaluateCases, testing::ValuesIn(kCases));

// Overflow is kept apart from a math error: 1/0 returns status 5 with the value 0, whereas a
// result too large for a double leaves Evaluate as an exception and gives no result at all.
TEST(Evaluate, ValuesBeyondDoubleThrowInsteadOfReturningInfinity) {
    VariableTable table;
    table.set('x', 1e300);
    // Each formula goes beyond about 1.8e308 in another way: as a literal, as a product of
    // literals or of variables, as a quotient (1e300 / 1e-300 = 1e600), as a sum (3.4e308) and
    // inside a function, where deg multiplies by about 57.3.
    for (const char* f : {"1E400", "1E300*1E300", "x*x", "x/1E-300", "1.7E308+1.7E308", "deg(1E308)"}) {
        EXPECT_THROW(Evaluate(f, table), expression::RangeOverflow) << f;
    }
    // Infinity and NaN can also come in through the table. Reading y alone must throw, without any
    // arithmetic, and so must a sum that contains the NaN.
    table.set('y', INFINITY);
    table.set('z', NAN);
    EXPECT_THROW(Evaluate("y", table), expression::RangeOverflow);
    EXPECT_THROW(Evaluate("z+1", table), expression::RangeOverflow);
}

TEST(Evaluate, OnlyTheFirst159CharactersCount) {
    // "1" followed by 79 times "+0" is exactly 159 characters.
    std::string f = "1";
    // Adding zero changes the length but not the value: 1 + 79 * 2 = 159 characters, still worth
    // 1.
    for (int i = 0; i < 79; ++i)
        f += "+0";
    // Stops the test here if the length is off, since the expectations below depend on the text
    // ending exactly at the limit.
    ASSERT_EQ(f.size(), 159u);
    // The three extra characters would be a syntax error if they were read, so a valid result
    // proves that they were dropped.
    const EvalResult whole = Evaluate(f + "?)(", VariableTable{});
    EXPECT_EQ(whole.status, EvalStatus::Valid) << "the rest after 159 characters is ignored";
    EXPECT_EQ(whole.value, 1);

    // The cut falls after the 159th character, leaving a dangling "+".
    std::string g = f.substr(0, 158) + "+5";
    EXPECT_EQ(Evaluate(g, VariableTable{}).status, EvalStatus::SyntaxError);

    // The cut counts the text after rewriting: every "(-" costs 7 characters.
    std::string h = std::string(150, ' ') + "(-1)"; // blanks go before the cut
    EXPECT_EQ(Evaluate(h, VariableTable{}).value, -1);
}

// Evaluate without a table argument reads the one that expression::variables() returns. The other
// tests pass their own table and so do not depend on what is set here.
TEST(Evaluate, ReadsTheProgramTableByDefault) {
    expression::variables().set('q', 4);
    const EvalResult r = Evaluate("q*2");
    // Put back before the checks, so that a failing expectation cannot leave q at 4 for later
    // tests in the same process.
    expression::variables().set('q', 0);
    EXPECT_EQ(r.status, EvalStatus::ValidWithVariables);
    EXPECT_EQ(r.value, 8);
}

// The depth where the 30-entry stack overflows follows from the automaton:
// n pairs of parentheses hold 1 + n + 2 entries at the innermost ")";
// each "1+(" level costs 3 entries; each "(-" (rewritten to "((0-1)*") costs 3
// and peaks 5 above the levels before it.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
    // Repeats the opening and closing parts n times around a single inner part: "1+(", "1", ")"
    // with n = 2 gives "1+(1+(1))".
    std::string f;
    for (int i = 0; i < n; ++i)
        f += open;
    f += inner;
    for (int i = 0; i < n; ++i)
        f += close;
    return f;
}

// One way of nesting, with the last depth that still fits. The test tries that depth and the next
// one, so both sides of the limit are pinned.
struct Depth {
    std::string open, inner, close;
    int deepestValid;
    // The result at deepestValid: nine additions of 1 around a 1 give 10, and nine minus signs
    // before a 1 give -1.
    double value;
};

TEST(Evaluate, StackOverflowBeginsAtTheExactDepth) {
    // 27 pairs need 1 + 27 + 2 = 30 entries, which just fits; nine levels of "1+(" need 1 + 9 * 3
    // + 2 = 30 as well. One more level of either goes past the limit. If the stack size or the
    // grammar changes, these depths have to be worked out again.
    const Depth depths[] = {
        {"(", "1", ")", 27, 1},
        {"1+(", "1", ")", 9, 10},
        {"(-", "1", ")", 9, -1},
    };
    for (const Depth& d : depths) {
        const std::string ok = nested(d.open, d.inner, d.close, d.deepestValid);
        // Even when rewritten, these texts stay well below 159 characters, so it is the stack that
        // ends them and not the cut.
        const std::string deep = nested(d.open, d.inner, d.close, d.deepestValid + 1);

        const EvalResult fits = Evaluate(ok, VariableTable{});
        EXPECT_EQ(fits.status, EvalStatus::Valid) << ok;
        EXPECT_EQ(fits.value, d.value) << ok;

        // The evaluator only reports it; the note is the caller's to write.
        testing::internal::CaptureStderr();
        const EvalResult over = Evaluate(deep, VariableTable{});
        // Fetching the text also ends the capture. This has to happen in each pass, because
        // googletest allows only one stderr capture at a time.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << deep;
        // Compared as an enum, since the numeric code checked next cannot tell this status from a
        // syntax error.
        EXPECT_EQ(over.status, EvalStatus::StackOverflow) << deep;
        EXPECT_EQ(expression::statusCode(over.status), 0) << "shown like a syntax error";
        EXPECT_FALSE(over.ok());
        EXPECT_EQ(over.value, 0) << deep;
    }
    // Thirty pairs, as a user might type them, fail cleanly as well.
    EXPECT_EQ(Evaluate(nested("(", "2", ")", 30), VariableTable{}).status, EvalStatus::StackOverflow);
}

} // namespace
