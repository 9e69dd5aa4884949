#pragma once
// The shift-reduce automaton of the formula grammar:
//   1 E -> E + T    2 E -> E - T    3 E -> T
//   4 T -> T * F    5 T -> T / F    6 T -> F
//   7 F -> S ^ F    8 F -> S
//   9 S -> - U     10 S -> U
//  11 U -> variable : variable     12 U -> V
//  13 V -> variable  14 V -> ( E )  15 V -> number  16 V -> function ( E )
// The tables are written down state by state and turned into arrays at
// compile time, so the parser does one lookup per step.

#include <array>
#include <cstdint>

namespace expression::parsetable {

enum Token : std::uint8_t {
    Plus,
    Minus,
    Times,
    Divide,
    Power,
    Colon,
    Open,
    Close,
    Number,
    Variable,
    FunctionName,
    End,
    Bad
};
constexpr int kTokenCount = 13;
constexpr int kStateCount = 30;
constexpr int kRuleCount = 16;

enum class Kind : std::uint8_t { Error, Shift, Reduce, Accept };

struct Action {
    Kind kind = Kind::Error;
    std::uint8_t target = 0; // the state to shift to, or the rule to reduce by
};

using ActionTable = std::array<std::array<Action, kTokenCount>, kStateCount>;

namespace detail {

constexpr Action shift(int state) {
    return {Kind::Shift, static_cast<std::uint8_t>(state)};
}
constexpr Action reduce(int rule) {
    return {Kind::Reduce, static_cast<std::uint8_t>(rule)};
}

constexpr void setRow(ActionTable& t, int state, Action all) {
    t[state].fill(all);
}

// The states where an operand starts: 0, 9, 12, 13, 14, 15, 16, 20.
constexpr void setOperandStart(ActionTable& t, int state, bool minus) {
    t[state][Number] = shift(10);
    t[state][Variable] = shift(7);
    t[state][FunctionName] = shift(11);
    t[state][Open] = shift(9);
    if (minus) t[state][Minus] = shift(5);
}

constexpr ActionTable buildActions() {
    ActionTable t{};
    for (int s : {0, 9, 12, 13, 14, 15, 16, 20})
        setOperandStart(t, s, true);
    setOperandStart(t, 5, false);

    t[1][End] = {Kind::Accept, 0};
    t[1][Plus] = shift(12);
    t[1][Minus] = shift(13);

    setRow(t, 2, reduce(3));
    t[2][Times] = shift(14);
    t[2][Divide] = shift(15);

    setRow(t, 3, reduce(6));
    setRow(t, 4, reduce(8));
    t[4][Power] = shift(16);
    setRow(t, 6, reduce(10));
    setRow(t, 7, reduce(13));
    t[7][Colon] = shift(18);
    setRow(t, 8, reduce(12));
    setRow(t, 10, reduce(15));
    t[11][Open] = shift(20);
    setRow(t, 17, reduce(9));
    t[18][Variable] = shift(26);

    t[19][Plus] = shift(12);
    t[19][Minus] = shift(13);
    t[19][Close] = shift(27);

    setRow(t, 21, reduce(1));
    t[21][Times] = shift(14);
    t[21][Divide] = shift(15);
    setRow(t, 22, reduce(2));
    t[22][Times] = shift(14);
    t[22][Divide] = shift(15);

    setRow(t, 23, reduce(4));
    setRow(t, 24, reduce(5));
    setRow(t, 25, reduce(7));
    setRow(t, 26, reduce(11));
    setRow(t, 27, reduce(14));

    t[28][Plus] = shift(12);
    t[28][Minus] = shift(13);
    t[28][Close] = shift(29);
    setRow(t, 29, reduce(16));
    return t;
}

} // namespace detail

constexpr ActionTable kActions = detail::buildActions();

// Left-hand side of each rule: 0 E, 1 T, 2 F, 3 S, 4 U, 5 V.
constexpr std::array<std::uint8_t, kRuleCount + 1> kRuleSymbol = {0, 0, 0, 0, 1, 1, 1, 2, 2,
                                                                  3, 3, 4, 4, 5, 5, 5, 5};
constexpr std::array<std::uint8_t, kRuleCount + 1> kRuleLength = {0, 3, 3, 1, 3, 3, 1, 3, 1,
                                                                  2, 1, 3, 1, 1, 3, 1, 4};

constexpr int kSymbolCount = 6;
constexpr std::uint8_t kNoGoto = 0xFF;
using GotoTable = std::array<std::array<std::uint8_t, kStateCount>, kSymbolCount>;

namespace detail {

constexpr GotoTable buildGotos() {
    GotoTable g{};
    for (auto& row : g)
        row.fill(kNoGoto);
    // E
    g[0][0] = 1;
    g[0][9] = 19;
    g[0][20] = 28;
    // T
    for (int s : {0, 9, 20})
        g[1][s] = 2;
    g[1][12] = 21;
    g[1][13] = 22;
    // F
    for (int s : {0, 9, 12, 13, 20})
        g[2][s] = 3;
    g[2][14] = 23;
    g[2][15] = 24;
    g[2][16] = 25;
    // S
    for (int s : {0, 9, 12, 13, 14, 15, 16, 20})
        g[3][s] = 4;
    // U
    for (int s : {0, 9, 12, 13, 14, 15, 16, 20})
        g[4][s] = 6;
    g[4][5] = 17;
    // V
    for (int s : {0, 5, 9, 12, 13, 14, 15, 16, 20})
        g[5][s] = 8;
    return g;
}

} // namespace detail

constexpr GotoTable kGotos = detail::buildGotos();

// Unit reductions (rules 3, 6, 8, 10, 12, 13, 15) pop one entry and push one:
// they only rewrite the state on top, and the goto they take depends on the
// state below it, which they leave alone. kUnitClosure[below][top][lookahead]
// is the state the table reaches after taking all of them in a row, worked out
// here from the two tables above, so the parser takes such a chain as one
// step. It stops before a reduction whose goto is missing; the parser then
// finds that reduction in kActions and reports the syntax error itself.
using ClosureTable = std::array<std::array<std::array<std::uint8_t, kTokenCount>, kStateCount>, kStateCount>;

namespace detail {

constexpr ClosureTable buildClosure() {
    ClosureTable c{};
    for (int below = 0; below < kStateCount; ++below) {
        for (int top = 0; top < kStateCount; ++top) {
            for (int look = 0; look < kTokenCount; ++look) {
                int s = top;
                for (int guard = 0; guard < kStateCount; ++guard) {
                    const Action a = kActions[s][look];
                    if (a.kind != Kind::Reduce || kRuleLength[a.target] != 1) break;
                    const std::uint8_t next = kGotos[kRuleSymbol[a.target]][below];
                    if (next == kNoGoto) break;
                    s = next;
                }
                c[below][top][look] = static_cast<std::uint8_t>(s);
            }
        }
    }
    return c;
}

} // namespace detail

constexpr ClosureTable kUnitClosure = detail::buildClosure();

// One lookup per parser step: the unit reductions due and then the action of
// the state they reach. Low byte: that state; high byte: the action's kind
// (bits 6..7) and its target (bits 0..5).
// Rows padded to powers of two so that indexing needs only shifts.
using StepTable = std::array<std::array<std::array<std::uint16_t, 16>, 32>, kStateCount>;

constexpr std::uint16_t packStep(std::uint8_t state, Action a) {
    return static_cast<std::uint16_t>(state | (static_cast<unsigned>(a.kind) << 14) | (a.target << 8));
}
constexpr std::uint8_t stepState(std::uint16_t step) {
    return static_cast<std::uint8_t>(step & 0xFF);
}
constexpr Kind stepKind(std::uint16_t step) {
    return static_cast<Kind>(step >> 14);
}
constexpr std::uint8_t stepTarget(std::uint16_t step) {
    return static_cast<std::uint8_t>((step >> 8) & 0x3F);
}

namespace detail {

constexpr StepTable buildSteps() {
    StepTable t{};
    for (int below = 0; below < kStateCount; ++below)
        for (int top = 0; top < kStateCount; ++top)
            for (int look = 0; look < kTokenCount; ++look) {
                const std::uint8_t s = kUnitClosure[below][top][look];
                t[below][top][look] = packStep(s, kActions[s][look]);
            }
    return t;
}

} // namespace detail

constexpr StepTable kSteps = detail::buildSteps();

} // namespace expression::parsetable
