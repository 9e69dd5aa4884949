// Entries typed into the calculator and what the entry shows after Enter.

#include "calculator/entryevaluator.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using calculator::Environment;
using calculator::evaluateEntry;

struct Variable {
    char letter;
    double value;
};

struct EntryCase {
    const char* entry;
    const char* shown;
    std::vector<Variable> variables = {};
    const char* message = nullptr; // the one message box expected, if any
};

QString twos(int count) {
    QString s = QStringLiteral("z = ");
    for (int i = 0; i < count; ++i)
        s += QStringLiteral("2*");
    return s + u'1';
}

TEST(CalculatorEntry, ShowsTheAnswerOfEachEntry) {
    const std::string thirtyOneTwos = twos(31).toStdString();
    const std::string thirtyTwos = twos(30).toStdString();
    const EntryCase cases[] = {
        // formulas, the compact value
        {"3,5*2", "7"},          // one comma is a decimal comma
        {"1,5+1,5", " Fehler "}, // two commas are no decimal commas
        {"1/3", "0.33"},
        {"2.5", "2.5"},
        {" 10 ", "10"},
        {"2^^3", "8"}, // "^^" is read as "^"
        {"2*PI", "6.28"},
        {"1/0", " Fehler "},
        {"sqrt(-1)", " Fehler "},
        {"1E300*1E300", " Fehler "}, // beyond double: a failure, not a crash
        {"b*2", "14", {{'b', 7}}},
        // a single letter empties the entry
        {"a", ""},
        {" Z ", ""},
        // assignments in both directions
        {"a = 3*4", "12"},
        {"3*4 = a", "12"},
        {"a = b", "7", {{'b', 7}}},
        {"a =", "0", {{'a', 5}}},
        {"ab = 3", " Fehler"},
        {"3 = 4", " Fehler"},
        {"a = 1/0", " Fehler"},
        // pfz: factors of |n|, a prime keeps its sign
        {"pfz(12)", "z = 2*2*3*1"},
        {"pfz(101)", "z = 101*1"},
        {"pfz(-12)", "z = 2*2*3*1"},
        {"pfz(-7)", "z = -7*1"},
        {"pfz(1)", "z = 1*1"},
        {"pfz(0)", " Fehler "},
        {"pfz(2.5)", " Fehler "},
        {"pfz(2,5)", " Fehler "}, // the decimal comma makes it 2.5
        {"pfz(a)", "z = 2*3*7*1", {{'a', 42}}},
        {"pfz(2147483647)", "z = 2147483647*1"}, // a large prime answers at once
        {"pfz(-2147483648)", thirtyOneTwos.c_str()},
        {"pfz(1073741824)", thirtyTwos.c_str()},
        {"pfz(2147483648)", " Fehler "}, // beyond 32 bits
        {"pfz(12", " Fehler "},
        // qua: the four forms
        {"qua(1,-3,2)", " x = 2.00, y = 1.00"},
        {"qua(1,2,5)", "z = -1.00 +/- i*2.00"},
        {"qua(0,2,-4)", "x = 2.00, y = 2.00"},
        {"qua(1,-2,1)", "x = 1.00, y = 1.00"},
        {"qua(0,2,0)", "x = 0.00, y = 0.00"},
        {"qua(0,0,1)", " Fehler "},
        {"qua(1,2)", " Fehler "},
        {"qua(1,x,2)", " x = -1.00, y = -2.00", {{'x', 3}}},
        // int: Simpson, no sign change allowed
        {"int(x^2,0,3)", "z = 9.00"},
        {"int(x,0,b)", "z = 4.50", {{'b', 3}}},
        {"int(x,-1,2)", " Fehler "},
        {"int(sqrt(x),-1,1)", " Fehler "}, // f cannot be evaluated left of 0
        {"int(x,3,1)", " Fehler ", {}, "3,1...2"},
        {"int(x,1,2,3)", " Fehler ", {}, "1,2,3...3"},
        {"int(x,1,y)", " Fehler ", {{'y', -2}}, "1,-2...2"},
        {"int(1,-a,a)", " Fehler ", {{'a', 1e308}}}, // bounds a double step cannot span: not "z = INF"
        // dif: f(x) may hold parentheses
        {"dif(x^3,2,1)", "z = 6.00"},
        {"dif(x^2,0,3)", "z = 9.00"},
        {"dif(sin(x),1,0)", "z = 0.02"}, // degrees: pi / 180
        {"dif(x,3,1)", " Fehler "},
        {"dif(sqrt(x),1,0)", " Fehler "},
        {"dif(x^2,1)", " Fehler "},
        {"dif(x^2,1,2", " Fehler "},
        // nul: bisection; without a root it ends with an error
        {"nul(x^2-2,0,0,2)", "z = 1.41"},
        {"nul(x^2-b,0,a,c)", "z = 1.41", {{'a', 0}, {'b', 2}, {'c', 2}}},
        {"nul(x^2-4,1,-1,3)", "z = 0.00"}, // the extremum
        {"nul(x^2+1,0,-1,1)", " Fehler "},
        {"nul(x^2-2,0,1,1)", " Fehler "},
        {"nul(x,3,-1,1)", " Fehler "},
        // kom keeps its comma
        {"kom(5,2)", "z = 10.00"},
        {"kom(5,0)", " Fehler "},
        {"kom(5,6)", " Fehler "},
        {"kom(200,100)", " Fehler "}, // fak is only defined up to 150
        {"kom(4.6,2)", "z = 10.00"},  // rounded to whole numbers
        // gau
        {"gau(1.96)", "w = 0.48"},
        {"gau(1,96)", "w = 0.48"},
        {"gau(-1)", "w = 0.34"},
        {"gau(1)", "w = 0.34"},
        {"gau(40)", "w = 0.50"},     // the density far out is 0, no failure
        {"gau(100000)", "w = 0.50"}, // not 13.30: the steps must not stride over the peak
        {"gau(-3000)", "w = 0.50"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.entry);
        expression::VariableTable variables;
        for (const Variable& v : c.variables)
            variables.set(v.letter, v.value);
        platform::ScriptedDialogs dialogs;
        platform::ScriptedKeyState keys;
        Environment env{variables, 2, dialogs, keys};
        EXPECT_EQ(evaluateEntry(QString::fromUtf8(c.entry), env).shown.toStdString(), c.shown);
        const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(dialogs.messages(), expected);
    }
}

TEST(CalculatorEntry, AssignmentStoresTheValueUnderEitherSide) {
    struct Case {
        const char* entry;
        char target;
        double value;
    };
    const Case cases[] = {{"a = 3*4", 'a', 12}, {"3*4 = B", 'b', 12}, {"c = d", 'c', 7}, {"= e", 'e', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        expression::VariableTable variables;
        variables.set('d', 7);
        variables.set('e', 9);
        platform::ScriptedDialogs dialogs;
        platform::ScriptedKeyState keys;
        Environment env{variables, 2, dialogs, keys};
        const calculator::EntryAnswer answer = evaluateEntry(QString::fromUtf8(c.entry), env);
        EXPECT_EQ(variables.get(c.target), c.value);
        EXPECT_EQ(answer.assignedVariable, expression::VariableTable::indexOf(c.target) - 1);
    }
    expression::VariableTable variables;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    Environment env{variables, 2, dialogs, keys};
    EXPECT_EQ(evaluateEntry(QStringLiteral("ab = 3"), env).assignedVariable, -1);
    for (int i = 1; i <= 26; ++i)
        EXPECT_EQ(variables.get(i), 0.0) << "a failed assignment stores nothing";
}

TEST(CalculatorEntry, CommandsLeaveXAtTheirLastArgument) {
    expression::VariableTable variables;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    Environment env{variables, 2, dialogs, keys};
    evaluateEntry(QStringLiteral("dif(x^2,0,3)"), env);
    EXPECT_EQ(variables.get('x'), 3.0);
    evaluateEntry(QStringLiteral("nul(x^2-2,0,0,2)"), env);
    EXPECT_NEAR(variables.get('x'), 1.41421356, 1e-6);
    variables.set('x', 5);
    evaluateEntry(QStringLiteral("gau(1)"), env);
    EXPECT_GE(variables.get('x'), 0.0);
    EXPECT_LT(variables.get('x'), 1.0) << "gau integrates over x as well";
}

TEST(CalculatorEntry, DecimalsFollowTheSharedSetting) {
    expression::VariableTable variables;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    Environment env{variables, 4, dialogs, keys};
    EXPECT_EQ(evaluateEntry(QStringLiteral("1/3"), env).shown, QStringLiteral("0.3333"));
    EXPECT_EQ(evaluateEntry(QStringLiteral("qua(1,-3,2)"), env).shown,
              QStringLiteral(" x = 2.0000, y = 1.0000"));
    env.decimalPlaces = 0;
    EXPECT_EQ(evaluateEntry(QStringLiteral("kom(5,2)"), env).shown, QStringLiteral("z = 10"));
}

TEST(CalculatorEntry, EscCancelsTheFactorisationAndTheRootSearch) {
    expression::VariableTable variables;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    keys.setDown(platform::PolledKey::Esc, true);
    Environment env{variables, 2, dialogs, keys};
    EXPECT_EQ(evaluateEntry(QStringLiteral("pfz(2147483647)"), env).shown, calculator::kFailed);
    EXPECT_EQ(evaluateEntry(QStringLiteral("nul(x^2-2,0,0,2)"), env).shown, calculator::kFailed);
    EXPECT_GT(keys.polls(), 0);
}

} // namespace
