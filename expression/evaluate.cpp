#include "expression/evaluate.h"

#include "expression/formulatext.h"
#include "expression/functions.h"
#include "expression/parsetable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace expression {

namespace {

using namespace parsetable;

constexpr int kStackSize = 30;
constexpr double kTiny = 1e-12;

struct Entry {
    std::uint8_t state = 0;
    std::uint8_t payload = 0; // variable index 1..26 or a Function
    double value = 0.0;
};

struct Lookahead {
    Token code = End;
    std::uint8_t payload = 0;
    double value = 0.0;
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

class Parser {
public:
    Parser(std::string_view text, const VariableTable& table)
        : m_pos(text.data()), m_end(text.data() + text.size()), m_table(table) {}

    EvalResult run();

private:
    void nextToken();
    void readNumber();
    void readWord();
    bool push(const Entry& e);
    void reduce(int rule);

    const char* m_pos;
    const char* m_end;
    const VariableTable& m_table;
    Entry m_stack[kStackSize];
    int m_top = -1; // index of the top entry
    Lookahead m_look;
    bool m_syntaxError = false;
    bool m_mathError = false;
    bool m_variableRead = false;
    // Text of the number being converted, with a leading "0" room for ".5".
    char m_number[kMaxFormulaLength + 2];
};

void Parser::readNumber() {
    const char* start = m_pos;
    const char* p = m_pos;
    if (*p == '.') {
        ++p;
        while (p < m_end && isDigit(*p))
            ++p;
    } else {
        while (p < m_end && (isDigit(*p) || *p == '.'))
            ++p;
    }
    if (p - start == 1 && *start == '.') {
        m_pos = p;
        m_look.code = Bad;
        return;
    }
    if (p < m_end && *p == 'E') {
        ++p;
        if (p < m_end && (*p == '+' || *p == '-')) ++p;
        for (int digits = 0; digits < 3 && p < m_end && isDigit(*p); ++digits)
            ++p;
    }
    std::size_t n = 0;
    if (*start == '.') m_number[n++] = '0';
    for (const char* q = start; q < p; ++q)
        m_number[n++] = *q;
    m_pos = p;

    const std::string_view text(m_number, n);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = outOfRangeLiteral(text);
    } else if (error != std::errc() || end != text.data() + text.size()) {
        m_mathError = true;
        value = 0.0;
    }
    m_look.code = Number;
    m_look.value = value;
}

void Parser::readWord() {
    const std::string_view rest(m_pos, static_cast<std::size_t>(m_end - m_pos));
    for (std::size_t i = 0; i < std::size(kFunctionNames); ++i) {
        if (rest.starts_with(kFunctionNames[i])) {
            m_pos += kFunctionNames[i].size();
            m_look.code = FunctionName;
            m_look.payload = static_cast<std::uint8_t>(i);
            return;
        }
    }
    m_look.code = Variable;
    m_look.payload = static_cast<std::uint8_t>(*m_pos - 'A' + 1);
    m_variableRead = true;
    ++m_pos;
}

void Parser::nextToken() {
    m_look = Lookahead{};
    while (m_pos < m_end && *m_pos == ' ')
        ++m_pos;
    if (m_pos == m_end) {
        m_look.code = End;
        return;
    }
    const char c = *m_pos;
    if (isDigit(c) || c == '.') return readNumber();
    if (c >= 'A' && c <= 'Z') return readWord();
    ++m_pos;
    switch (c) {
    case '+':
        m_look.code = Plus;
        break;
    case '-':
        m_look.code = Minus;
        break;
    case '*':
        m_look.code = Times;
        break;
    case '/':
        m_look.code = Divide;
        break;
    case '^':
        m_look.code = Power;
        break;
    case ':':
        m_look.code = Colon;
        break;
    case '(':
        m_look.code = Open;
        break;
    case ')':
        m_look.code = Close;
        break;
    default:
        m_look.code = Bad;
        break;
    }
}

bool Parser::push(const Entry& e) {
    if (m_top + 1 >= kStackSize) {
        std::fputs(" STACK-\xC3\x9C"
                   "BERLAUF BEI DER FORMELAUSWERTUNG ! \n",
                   stderr);
        return false;
    }
    m_stack[++m_top] = e;
    return true;
}

void Parser::reduce(int rule) {
    const Entry* rhs = &m_stack[m_top - kRuleLength[rule] + 1];
    double value = 0.0;
    switch (rule) {
    case 1:
        value = checked(rhs[0].value + rhs[2].value);
        break;
    case 2:
        value = checked(rhs[0].value - rhs[2].value);
        break;
    case 4:
        value = checked(rhs[0].value * rhs[2].value);
        break;
    case 5:
        if (rhs[2].value == 0.0)
            m_mathError = true;
        else
            value = checked(rhs[0].value / rhs[2].value);
        break;
    case 7: {
        const MathValue r = power(rhs[0].value, rhs[2].value);
        m_mathError |= r.mathError;
        value = checked(r.value);
        break;
    }
    case 9:
        value = -rhs[1].value;
        break;
    case 11:
        m_syntaxError = true;
        break; // "a:b" is reserved and has no value
    case 13:
        value = checked(m_table.get(static_cast<int>(rhs[0].payload)));
        break;
    case 14:
        value = rhs[1].value;
        break;
    case 16: {
        const MathValue r = applyFunction(static_cast<Function>(rhs[0].payload), rhs[2].value);
        m_mathError |= r.mathError;
        value = checked(r.value);
        break;
    }
    default:
        value = rhs[0].value;
        break; // the single-symbol rules pass their value on
    }
    m_top -= kRuleLength[rule];
    Entry e;
    e.state = kGotos[kRuleSymbol[rule]][m_stack[m_top].state];
    e.value = value;
    if (e.state == kNoGoto) {
        m_syntaxError = true;
        return;
    }
    m_stack[++m_top] = e; // at least one entry was popped, so this always fits
}

EvalResult Parser::run() {
    push(Entry{});
    nextToken();
    while (!m_syntaxError) {
        const Action a = kActions[m_stack[m_top].state][m_look.code];
        switch (a.kind) {
        case Kind::Error:
            m_syntaxError = true;
            break;
        case Kind::Shift:
            if (!push(Entry{a.target, m_look.payload, m_look.value})) return {};
            nextToken();
            break;
        case Kind::Reduce:
            reduce(a.target);
            break;
        case Kind::Accept: {
            double value = m_stack[m_top].value;
            if (std::fabs(value) < kTiny) value = 0.0;
            EvalResult result{value, m_variableRead ? 2 : 1};
            if (m_mathError) result = {0.0, result.status + 4};
            return result;
        }
        }
    }
    return {};
}

} // namespace

EvalResult Evaluate(std::string_view formula, const VariableTable& table) {
    FormulaText text;
    text.prepare(formula);
    Parser parser(text.text(), table);
    return parser.run();
}

EvalResult Evaluate(std::string_view formula) {
    return Evaluate(formula, variables());
}

} // namespace expression
