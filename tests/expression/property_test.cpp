// Random formulas over + - * / and parentheses against the same arithmetic
// done directly in double: the parser must build the tree the text means.

#include "expression/evaluate.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace {

struct Node {
    char op = 0; // 0 for a number
    double number = 0;
    std::unique_ptr<Node> left, right;
};

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "(" + s + ")".
std::string parenthesized(const std::string& s) {
    std::string r;
    r.reserve(s.size() + 2);
    r += '(';
    r += s;
    r += ')';
    return r;
}

int precedence(char op) {
    return op == '+' || op == '-' ? 1 : 2;
}

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    std::unique_ptr<Node> tree(int depth) {
        auto n = std::make_unique<Node>();
        if (depth == 0 || pick(3) == 0) {
            // Literals that print and read back exactly: 0..99 and one or two decimals.
            const int kind = pick(3);
            const int whole = pick(100);
            n->number = kind == 0 ? whole : kind == 1 ? whole + pick(10) / 10.0 : whole / 4.0;
            return n;
        }
        n->op = "+-*/"[pick(4)];
        n->left = tree(depth - 1);
        n->right = tree(depth - 1);
        return n;
    }

    // The text with the parentheses the tree needs, plus some it does not.
    std::string text(const Node& n) {
        if (!n.op) {
            char buffer[32];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, n.number).ptr;
            return std::string(buffer, end);
        }
        std::string l = text(*n.left);
        std::string r = text(*n.right);
        if (n.left->op && precedence(n.left->op) < precedence(n.op)) l = parenthesized(l);
        if (n.right->op && precedence(n.right->op) <= precedence(n.op)) r = parenthesized(r);
        std::string s = l;
        s += n.op;
        s += r;
        if (pick(6) == 0) s = parenthesized(s);
        return s;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    std::mt19937 m_random;
};

// Plain double arithmetic; false when some division is by zero.
bool compute(const Node& n, double& out) {
    if (!n.op) {
        out = n.number;
        return true;
    }
    double l = 0, r = 0;
    const bool okLeft = compute(*n.left, l);
    const bool okRight = compute(*n.right, r);
    bool ok = okLeft && okRight;
    switch (n.op) {
    case '+':
        out = l + r;
        break;
    case '-':
        out = l - r;
        break;
    case '*':
        out = l * r;
        break;
    default:
        if (r == 0) {
            ok = false;
            out = 0;
        } else {
            out = l / r;
        }
    }
    return ok;
}

TEST(EvaluateProperty, RandomFormulasMatchDoubleArithmetic) {
    Generator gen(20261220);
    const expression::VariableTable table;
    int checked = 0, mathErrors = 0;
    while (checked < 3000) {
        auto tree = gen.tree(1 + gen.pick(4));
        const std::string f = gen.text(*tree);
        if (f.size() > 159) continue; // longer texts are cut
        double expected = 0;
        const bool ok = compute(*tree, expected);
        if (std::fabs(expected) < 1e-12) expected = 0;
        const expression::EvalResult r = expression::Evaluate(f, table);
        if (ok) {
            ASSERT_EQ(r.status, expression::EvalStatus::Valid) << f;
            ASSERT_EQ(r.value, expected) << f;
        } else {
            ASSERT_EQ(r.status, expression::EvalStatus::MathError) << f;
            ASSERT_EQ(r.value, 0) << f;
            ++mathErrors;
        }
        ++checked;
    }
    EXPECT_GT(mathErrors, 0) << "the generator should also reach division by zero";
}

// Short literals are converted by hand for speed; every literal must still
// give the double that the standard conversion gives.
TEST(EvaluateProperty, LiteralsConvertLikeTheStandardConversion) {
    std::mt19937 random(1252);
    const expression::VariableTable table;
    for (int i = 0; i < 20000; ++i) {
        const int length = std::uniform_int_distribution<int>(1, 20)(random);
        // Digits with a point at a random place in three of four literals.
        const int point = random() % 4 != 0 ? static_cast<int>(random() % (length + 1)) : -1;
        std::string text;
        for (int d = 0; d <= length; ++d) {
            if (d == point) text += '.';
            if (d < length) text += static_cast<char>('0' + random() % 10);
        }
        double expected = 0;
        std::string full = text[0] == '.' ? std::string("0") : std::string();
        full += text;
        std::from_chars(full.data(), full.data() + full.size(), expected);
        if (expected < 1e-12) expected = 0;
        const expression::EvalResult r = expression::Evaluate(text, table);
        ASSERT_EQ(r.status, expression::EvalStatus::Valid) << text;
        ASSERT_EQ(r.value, expected) << text;
    }
}

} // namespace
