// DEZ ... PAG: the arithmetic and utility commands. Each reads and checks
// its arguments here and leaves the computing to quadrix::arithmetic.

#include "numbers/arithmetic.h"

#include "expression/evaluate.h"
#include "numbers/numbertext.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/resultline.h"
#include "system/textfile.h"

#include <cmath>

namespace quadrix::commands {

namespace {

using namespace quadrix::arithmetic;

// Format 'f' writes large values digit by digit; the default format of QString::number would turn
// them into exponent notation.
QString wholeNumberText(double v) {
    return QString::number(v, 'f', 0);
}

// "fak(n)" through the evaluator; a math error (n above 150, a negative n) gives 0.
double factorial(Session& session, std::int64_t n) {
    const QString formula = QStringLiteral("fak(") + QString::number(n) + u')';
    const expression::EvalResult r =
        expression::Evaluate(platform::toCp1252(formula).toStdString(), session.variables);
    return r.ok() ? r.value : 0.0;
}

// ROU and CUT: a variable named first is changed in place, a number gives z.
void roundOrCut(CommandContext& context, double (*rounding)(double, double)) {
    const QStringList items = commaItems(context.call.args);
    if (!context.countChecked(items.size() == 2)) return;
    // Only the second item is substituted. The first stays as typed, so that the test below can
    // still see a variable's letter.
    readNumberList(context.arguments, context.substituted(items.value(1)));
    const double decimals = context.arguments[1];
    const QString first = items.value(0);
    // The first character alone decides between a variable and a number; the empty test must come
    // first because at(0) needs a character.
    if (!first.isEmpty() && expression::VariableTable::indexOf(first.at(0).toLatin1()) > 0) {
        const char letter = first.at(0).toLatin1();
        context.session.variables.set(letter, rounding(context.session.variables.get(letter), decimals));
        return;
    }
    double a = 0.0;
    // Throwing leaves the routine before any result is written; the evaluator of the line catches
    // the fault.
    if (!readNumber(first, &a)) throw ArithmeticFault("not a number");
    context.writeResults({ResultLine(u'z', rounding(a, decimals), context.decimals())});
}

} // namespace

void setDecimalPlaces(CommandContext& context) {
    const int count = context.numbers();
    const double d = context.arguments[1];
    // The range is tested on the unrounded value. Both bounds are whole, so rounding afterwards
    // cannot leave 0..14, while 14.2 is refused.
    if (!context.checked(count == 1 && d >= 0.0 && d <= 14.0)) return;
    context.state().decimalPlaces = static_cast<int>(roundToInteger(d));
}

void roundNumber(CommandContext& context) {
    roundOrCut(context, &roundDecimals);
}
void cutNumber(CommandContext& context) {
    roundOrCut(context, &cutDecimals);
}

void digitAtPosition(CommandContext& context) {
    if (!context.checked(context.numbers() == 2)) return;
    const int digit = digitAt(context.arguments[1], context.arguments[2]);
    context.writeResults({ResultLine(u'z', digit, context.decimals())});
}

void highestDigit(CommandContext& context) {
    if (!context.checked(context.numbers() == 1)) return;
    context.writeResults({ResultLineInteger(u'z', highestDigitPosition(context.arguments[1]))});
}

namespace {
void extreme(CommandContext& context, bool smallest) {
    // More values than the list holds would give a wrong answer in a script
    // as well, so that is refused in both modes.
    if (!context.checked(commaItems(context.call.args).size() <= ArgumentList::kCapacity)) return;
    const int count = context.numbers();
    if (!context.countChecked(count >= 2)) return;
    // Starting from the first value instead of 0 keeps lists of one sign right: for -5,-2 the
    // maximum goes from -5 to -2, where a start at 0 would answer 0.
    double v = context.arguments[1];
    for (int i = 2; i <= count; ++i) {
        const double value = context.arguments[i];
        v = smallest ? std::min(v, value) : std::max(v, value);
    }
    context.writeResults({ResultLine(u'z', v, context.decimals())});
}
} // namespace

void minimum(CommandContext& context) {
    extreme(context, true);
}
void maximum(CommandContext& context) {
    extreme(context, false);
}

void absoluteValue(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 1)) return;
    context.writeResults({ResultLine(u'z', std::fabs(context.arguments[1]), context.decimals())});
}

void integerRemainder(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    const std::int64_t a = roundToInteger(context.arguments[1]);
    const std::int64_t b = roundToInteger(context.arguments[2]);
    // Only step mode reports a zero operand here; a running script goes on to remainderOf with it.
    if (context.stepMode() && (a == 0 || b == 0)) {
        context.errorReport();
        return;
    }
    context.writeResults({ResultLineInteger(u'z', remainderOf(a, b))});
}

// Computes n! / (k! * (n-k)!) in reals from three evaluator calls. For 5,2 that is 120 / (2 * 6) =
// 10.
void combinations(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    const std::int64_t n = roundToInteger(context.arguments[1]);
    const std::int64_t k = roundToInteger(context.arguments[2]);
    // Step mode accepts only nonzero n and k with n >= k, so n - k is not negative there. A script
    // skips this test.
    if (context.stepMode() && !(n != 0 && k != 0 && n >= k)) {
        context.errorReport();
        return;
    }
    std::int64_t rest = 0;
    // Signed overflow is undefined in C++, so the difference is formed by the builtin, which
    // returns true when it does not fit.
    if (__builtin_sub_overflow(n, k, &rest)) throw ArithmeticFault("integer overflow");
    Session& s = context.session;
    // A factorial that failed is 0 and can make the divisor 0. The real division then yields an
    // infinity or NaN instead of trapping, and checkedReal gets to see it.
    const double v = checkedReal(factorial(s, n) / (factorial(s, k) * factorial(s, rest)));
    context.writeResults({ResultLineRaw(QStringLiteral("z = ") + wholeNumberText(v))});
}

void greatestCommonDivisor(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    // The qualifier is needed: without it the lookup stops at the command of the same name in this
    // namespace, which takes a context.
    const std::int64_t g = arithmetic::greatestCommonDivisor(roundToInteger(context.arguments[1]),
                                                             roundToInteger(context.arguments[2]));
    context.writeResults({ResultLineInteger(u'z', g)});
}

void leastCommonMultiple(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    const std::int64_t v = arithmetic::leastCommonMultiple(roundToInteger(context.arguments[1]),
                                                           roundToInteger(context.arguments[2]));
    context.writeResults({ResultLineInteger(u'z', v)});
}

void primeTest(CommandContext& context) {
    if (!context.countChecked(context.oneNumber() == 1)) return;
    context.writeResults(
        {ResultLineInteger(u'z', arithmetic::primeTest(roundToInteger(context.arguments[1])))});
}

// Splits the number and hands the factors on in three ways: as the z line, in the shared argument
// list with its count and, for a script, in funtex1. Factors 2, 2, 3 give "z = 2 * 2 * 3 * 1" and
// the funtex1 text "2*2*3".
void primeFactorisation(CommandContext& context) {
    if (!context.countChecked(context.oneNumber() == 1)) return;
    const std::int64_t n = roundToInteger(context.arguments[1]);
    QuadrixState& state = context.state();
    // Cleared up front, so that a flag left by an earlier command is not taken for an abort of
    // this one.
    state.scriptErrorFlag = false;
    platform::KeyState& keys = context.session.keys;
    // The callback lets the factoring poll Esc while it runs. On an abort nothing is written, and
    // the argument list and funtex1 keep what they held.
    const Factorisation f = primeFactors(n, [&keys] { return keys.downOrPressed(platform::PolledKey::Esc); });
    if (f.aborted) {
        state.scriptErrorFlag = true;
        context.session.dialogs.message(QStringLiteral("Prozess abgebrochen !"));
        return;
    }
    QStringList factors;
    context.arguments.setCount(int(f.factors.size()));
    for (std::size_t i = 0; i < f.factors.size(); ++i) {
        context.arguments.setValue(int(i) + 1, double(f.factors[i]));
        // The text is made from the integer and not from the list element, since a double holds
        // whole numbers exactly only up to 2^53.
        factors << QString::number(f.factors[i]);
    }
    context.writeResults({ResultLineRaw(QStringLiteral("z = ") + factors.join(QStringLiteral(" * ")) +
                                        QStringLiteral(" * 1"))});
    if (state.scriptRunning) state.funtex1 = factors.join(u'*');
}

void randomNumber(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    const std::int64_t a = roundToInteger(context.arguments[1]);
    const std::int64_t b = roundToInteger(context.arguments[2]);
    // The pair 0,1 asks for a real from randomUnit; other pairs ask for a whole number.
    if (a == 0 && b == 1) {
        context.writeResults({ResultLine(u'z', randomUnit(), context.decimals())});
        return;
    }
    std::int64_t v = randomWhole(a, b);
    // For -1,1 the draw above is replaced by a choice between the two signs: 0 becomes -1 and 1
    // stays 1, so z is never 0 here.
    if (a == -1 && b == 1) v = randomWhole(0, 1) == 0 ? -1 : 1;
    context.writeResults({ResultLineInteger(u'z', v)});
}

void listIndex(CommandContext& context) {
    context.writeResults({ResultLineInteger(u'z', context.state().listPosition)});
}

// Evaluates the argument as a formula. The exact texts FUNTEX1 and FUNTEX2 stand for the stored
// formulas, which are turned to upper case first.
void calculate(CommandContext& context) {
    const QString& args = context.call.args;
    QuadrixState& state = context.state();
    QString formula = args;
    if (args == QStringLiteral("FUNTEX1")) formula = state.funtex1.toUpper();
    if (args == QStringLiteral("FUNTEX2")) formula = state.funtex2.toUpper();
    const expression::EvalResult r =
        expression::Evaluate(platform::toCp1252(formula).toStdString(), context.session.variables);
    double v = r.value;
    // A formula that fails still writes a z line, with 0; the flag tells this 0 from a computed
    // one.
    if (!r.ok()) {
        state.scriptErrorFlag = true;
        v = 0.0;
    }
    context.writeResults({ResultLine(u'z', v, context.decimals())});
}

void normalDistribution(CommandContext& context) {
    if (!context.countChecked(context.oneNumber() == 1)) return;
    const double v = normalArea(context.arguments[1]);
    context.writeResults({ResultLine(u'f', v, context.decimals()),
                          ResultLineRaw(QStringLiteral("y = exp(-z*z/2)/sqrt(2*pi)"))});
}

void quadraticEquation(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 3)) return;
    const QuadraticSolution s =
        solveQuadratic(context.arguments[1], context.arguments[2], context.arguments[3]);
    const int d = context.decimals();
    QString text;
    if (s.complex) {
        // In the complex case x1 holds the real part and x2 the factor of i, so x1 = -1 and x2 = 2
        // describe the pair -1 + 2i and -1 - 2i.
        const QString p = NumberText(s.x1, d);
        const QString q = NumberText(s.x2, d);
        text = QStringLiteral(" Komplexe Lösungen: ") + p + QStringLiteral(" + i*") + q +
               QStringLiteral(" / ") + p + QStringLiteral(" - i*") + q;
    } else {
        text = QStringLiteral(" Reelle Lösungen: ") + NumberText(s.x1, d) + QStringLiteral(" / ") +
               NumberText(s.x2, d);
    }
    // The x and y lines are written in both cases; for a complex pair they carry the real part and
    // the factor of i, not two solutions.
    context.writeResults({ResultLineText(text), ResultLineInteger(u'z', s.count), ResultLine(u'x', s.x1, d),
                          ResultLine(u'y', s.x2, d)});
    if (context.state().scriptRunning) context.state().funtex1 = text;
}

void toBaseN(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    const std::int64_t a = roundToInteger(context.arguments[1]);
    const std::int64_t n = roundToInteger(context.arguments[2]);
    QuadrixState& state = context.state();
    state.scriptErrorFlag = false;
    QString digits = toBase(a, n);
    // An empty text is how toBase reports failure. It is shown as "0", so a script has to look at
    // the flag to tell it from a converted zero.
    if (digits.isEmpty()) {
        state.scriptErrorFlag = true;
        digits = QStringLiteral("0");
    }
    context.writeResults({ResultLineText(digits)});
    if (state.scriptRunning) state.funtex1 = digits;
}

void fromBaseN(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    if (!context.countChecked(items.size() == 2)) return;
    QuadrixState& state = context.state();
    // A script's digits come from funtex1, where toBaseN leaves its result, and the first item is
    // then ignored. It must still be present, because two items are demanded above.
    const QString digits = state.scriptRunning ? state.funtex1.toUpper() : items.value(0);
    const int count = readNumberList(context.arguments, context.substituted(items.value(1)));
    if (!context.countChecked(count == 1)) return;
    const std::int64_t n = roundToInteger(context.arguments[1]);
    state.scriptErrorFlag = false;
    bool valid = false;
    const std::int64_t value = fromBase(digits, n, valid);
    // The value is written even when the digits are not valid in base n; only the flag marks it.
    if (!valid) state.scriptErrorFlag = true;
    context.writeResults({ResultLineInteger(u'z', value)});
}

void pageMark(CommandContext& context) {
    context.state().pageBackPending = false;
}

} // namespace quadrix::commands
