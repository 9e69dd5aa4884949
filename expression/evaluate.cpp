#include "expression/evaluate.h"

#include "expression/formulatext.h"
#include "expression/functions.h"
#include "expression/parsetable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace expression {

namespace {

using namespace parsetable;

constexpr int kStackSize = 30;
constexpr double kTiny = 1e-12;

struct Entry {
    std::uint8_t state;
    std::uint8_t payload; // variable index 1..26 or a Function
    double value;
};

struct Lookahead {
    Token code;
    std::uint8_t payload;
    double value;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Overflow beyond double is the caller's error, never a status.
double checked(double v) {
    if (!std::isfinite(v)) throw RangeOverflow();
    return v;
}

// A literal out of double's range: too large is an overflow, too small
// underflows to 0. The mantissa alone (at most 159 characters) always fits.
double outOfRangeLiteral(std::string_view text) {
    std::size_t e = text.find('E');
    if (e == std::string_view::npos) e = text.size();
    double mantissa = 0.0;
    std::from_chars(text.data(), text.data() + e, mantissa);
    int exponent = 0;
    const char* p = text.data() + std::min(e + 1, text.size());
    if (p < text.data() + text.size() && *p == '+') ++p;
    std::from_chars(p, text.data() + text.size(), exponent);
    if (mantissa == 0.0 || std::log10(mantissa) + exponent < 0.0) return 0.0;
    throw RangeOverflow();
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// For each letter, the range of function names that begin with it, so that
// the names are still tried in their fixed order.
struct NameRange {
    std::uint8_t first = 0, count = 0;
};

constexpr std::array<NameRange, 26> buildNameRanges() {
    std::array<NameRange, 26> r{};
    for (std::size_t i = 0; i < std::size(kFunctionNames); ++i) {
        NameRange& range = r[static_cast<std::size_t>(kFunctionNames[i][0] - 'A')];
        if (range.count == 0) range.first = static_cast<std::uint8_t>(i);
        range.count = static_cast<std::uint8_t>(i + 1 - range.first);
    }
    return r;
}

constexpr std::array<NameRange, 26> kNameRanges = buildNameRanges();

// What the first character of the rest starts: an operator token of its own,
// a number, a word, a blank to skip, or a bad character.
enum CharClass : std::uint8_t { StartsNumber = kTokenCount, StartsWord, Blank };

constexpr std::array<std::uint8_t, 256> buildCharClasses() {
    std::array<std::uint8_t, 256> c{};
    c.fill(Bad);
    for (char d = '0'; d <= '9'; ++d)
        c[static_cast<unsigned char>(d)] = StartsNumber;
    c['.'] = StartsNumber;
    for (char l = 'A'; l <= 'Z'; ++l)
        c[static_cast<unsigned char>(l)] = StartsWord;
    c[' '] = Blank;
    c['+'] = Plus;
    c['-'] = Minus;
    c['*'] = Times;
    c['/'] = Divide;
    c['^'] = Power;
    c[':'] = Colon;
    c['('] = Open;
    c[')'] = Close;
    return c;
}

constexpr std::array<std::uint8_t, 256> kCharClasses = buildCharClasses();

// Reads the prepared text token by token from the front.
class Tokenizer {
public:
    Tokenizer(std::string_view text, const VariableTable& table)
        : m_pos(text.data()), m_end(text.data() + text.size()), m_table(table) {}

    // Operators and one-digit numbers, the most frequent tokens, are read
    // here; longer numbers and words have their own functions.
    Lookahead next() {
        for (;;) {
            if (m_pos == m_end) return {End, 0, 0.0};
            const std::uint8_t c = kCharClasses[static_cast<unsigned char>(*m_pos)];
            if (c == StartsNumber) {
                const char digit = *m_pos;
                if (digit != '.' && (m_pos + 1 == m_end ||
                                     kCharClasses[static_cast<unsigned char>(m_pos[1])] < kTokenCount)) {
                    ++m_pos;
                    return {Number, 0, static_cast<double>(digit - '0')};
                }
                return number();
            }
            if (c == StartsWord) return word();
            ++m_pos;
            if (c != Blank) return {static_cast<Token>(c), 0, 0.0};
        }
    }

    bool mathError = false;
    bool variableRead = false;

private:
    Lookahead number();
    Lookahead word();

    const char* m_pos;
    const char* m_end;
    const VariableTable& m_table;
    // Text of the number being converted, with room for the "0" before ".5".
    char m_number[kMaxFormulaLength + 2];
};

Lookahead Tokenizer::number() {
    // Short literals ("12", "0.5", "3.25": at most 15 digits, one point, no
    // exponent) are converted while they are read: the digits are exact as a
    // whole number and so is a power of ten up to 1e15, so the one division
    // rounds once and gives the same double as from_chars.
    std::uint64_t digits = 0;
    int count = 0;
    int fractionDigits = -1; // -1 until the point
    bool isShort = true;
    const auto takeDigit = [&](char c) {
        if (++count > 15) isShort = false;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (fractionDigits >= 0) ++fractionDigits;
    };

    const char* start = m_pos;
    const char* p = m_pos;
    if (*p == '.') {
        // A run that begins with a point stops before the next point.
        fractionDigits = 0;
        for (++p; p < m_end && isDigit(*p); ++p)
            takeDigit(*p);
        if (p - start == 1) {
            m_pos = p;
            return {Bad, 0, 0.0};
        }
    } else {
        // A run that begins with a digit takes every point ("1.2.3" then fails).
        for (; p < m_end; ++p) {
            if (isDigit(*p))
                takeDigit(*p);
            else if (*p != '.')
                break;
            else if (fractionDigits < 0)
                fractionDigits = 0;
            else
                isShort = false;
        }
    }
    if (p < m_end && *p == 'E') {
        isShort = false;
        ++p;
        if (p < m_end && (*p == '+' || *p == '-')) ++p;
        for (int e = 0; e < 3 && p < m_end && isDigit(*p); ++e)
            ++p;
    }
    m_pos = p;
    if (isShort) {
        double value = static_cast<double>(digits);
        if (fractionDigits > 0) value /= kPowersOfTen[fractionDigits];
        return {Number, 0, value};
    }

    std::size_t n = 0;
    if (*start == '.') m_number[n++] = '0';
    for (const char* q = start; q < p; ++q)
        m_number[n++] = *q;
    const std::string_view text(m_number, n);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = outOfRangeLiteral(text);
    } else if (error != std::errc() || end != text.data() + text.size()) {
        mathError = true;
        value = 0.0;
    }
    return {Number, 0, value};
}

// Whether the rest at p continues with name, whose first letter p has.
bool continuesWith(const char* p, const char* end, std::string_view name) {
    if (static_cast<std::size_t>(end - p) < name.size()) return false;
    for (std::size_t k = 1; k < name.size(); ++k)
        if (p[k] != name[k]) return false;
    return true;
}

Lookahead Tokenizer::word() {
    const NameRange range = kNameRanges[static_cast<std::size_t>(*m_pos - 'A')];
    for (std::size_t i = range.first; i < range.first + range.count; ++i) {
        if (continuesWith(m_pos, m_end, kFunctionNames[i])) {
            m_pos += kFunctionNames[i].size();
            return {FunctionName, static_cast<std::uint8_t>(i), 0.0};
        }
    }
    // The table does not change during a call, so the value is read here and
    // the reduction to a value only passes it on.
    const auto index = static_cast<std::uint8_t>(*m_pos - 'A' + 1);
    variableRead = true;
    ++m_pos;
    return {Variable, index, checked(m_table.get(static_cast<int>(index)))};
}

// The value of a rule with more than one symbol on its right-hand side; rhs
// points at the first of them.
double reduceValue(int rule, const Entry* rhs, bool& mathError, bool& syntaxError) {
    switch (rule) {
    case 1:
        return checked(rhs[0].value + rhs[2].value);
    case 2:
        return checked(rhs[0].value - rhs[2].value);
    case 4:
        return checked(rhs[0].value * rhs[2].value);
    case 5:
        if (rhs[2].value == 0.0) {
            mathError = true;
            return 0.0;
        }
        return checked(rhs[0].value / rhs[2].value);
    case 7: {
        const MathValue r = power(rhs[0].value, rhs[2].value);
        mathError |= r.mathError;
        return checked(r.value);
    }
    case 9:
        return -rhs[1].value;
    case 11:
        syntaxError = true;
        return 0.0; // "a:b" is reserved and has no value
    case 14:
        return rhs[1].value;
    case 16: {
        const MathValue r = applyFunction(static_cast<Function>(rhs[0].payload), rhs[2].value);
        mathError |= r.mathError;
        return checked(r.value);
    }
    default:
        return rhs[0].value; // the single-symbol rules pass their value on
    }
}

EvalResult parse(std::string_view text, const VariableTable& table) {
    Tokenizer tokens(text, table);
    // stack[0] stands below the bottom entry so that every step has a state
    // below the top; the real entries are 1..kStackSize. The state of the top
    // entry is kept in topState and written back when something is pushed.
    Entry stack[kStackSize + 1];
    stack[0] = {0, 0, 0.0};
    stack[1] = {0, 0, 0.0};
    int top = 1;
    std::uint8_t topState = 0;
    bool mathError = false;
    bool syntaxError = false;
    Lookahead look = tokens.next();

    for (;;) {
        const std::uint16_t step = kSteps[stack[top - 1].state][topState][look.code];
        topState = stepState(step);
        switch (stepKind(step)) {
        case Kind::Shift:
            if (top >= kStackSize) return {0.0, EvalStatus::StackOverflow};
            stack[top].state = topState;
            ++top;
            stack[top] = {stepTarget(step), look.payload, look.value};
            topState = stepTarget(step);
            look = tokens.next();
            break;
        case Kind::Reduce: {
            const int rule = stepTarget(step);
            const int length = kRuleLength[rule];
            const double value = reduceValue(rule, &stack[top - length + 1], mathError, syntaxError);
            if (syntaxError) return {};
            top -= length;
            const std::uint8_t next = kGotos[kRuleSymbol[rule]][stack[top].state];
            if (next == kNoGoto) return {};
            ++top;
            stack[top] = {next, 0, value};
            topState = next;
            break;
        }
        case Kind::Accept: {
            double value = stack[top].value;
            if (std::fabs(value) < kTiny) value = 0.0;
            if (mathError || tokens.mathError)
                return {0.0,
                        tokens.variableRead ? EvalStatus::MathErrorWithVariables : EvalStatus::MathError};
            return {value, tokens.variableRead ? EvalStatus::ValidWithVariables : EvalStatus::Valid};
        }
        case Kind::Error:
            return {};
        }
    }
}

} // namespace

int statusCode(EvalStatus status) {
    return status == EvalStatus::StackOverflow ? 0 : static_cast<int>(status);
}

EvalResult Evaluate(std::string_view formula, const VariableTable& table) {
    FormulaText text;
    text.prepare(formula);
    return parse(text.text(), table);
}

EvalResult Evaluate(std::string_view formula) {
    return Evaluate(formula, variables());
}

} // namespace expression
