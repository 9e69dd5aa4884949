// The seven commands of the entry. Each answers the entry's new text; any
// failure answers " Fehler ".

#include "calculator/calculatormath.h"
#include "calculator/entryevaluator.h"
#include "numbers/arithmetic.h"
#include "numbers/numbertext.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <vector>

namespace calculator {

namespace {

namespace arithmetic = quadrix::arithmetic;

enum class Command { PrimeFactors, Quadratic, Derivative, Integral, Root, Combinations, NormalArea };

struct CommandName {
    const char16_t* name;
    Command command;
};

// The first name found anywhere in the entry, in this order, chooses.
constexpr CommandName kCommands[] = {
    {u"pfz", Command::PrimeFactors}, {u"qua", Command::Quadratic}, {u"dif", Command::Derivative},
    {u"int", Command::Integral},     {u"nul", Command::Root},      {u"kom", Command::Combinations},
    {u"gau", Command::NormalArea},
};

// For these three commands the first argument is formula text. The answer decides both how
// argumentText finds the closing parenthesis and whether run sets the first item aside unread.
bool takesFormula(Command c) {
    return c == Command::Derivative || c == Command::Integral || c == Command::Root;
}

// The text after the first "(": up to the next ")" for the numeric
// commands, up to the final ")" for those taking f(x), which may hold
// parentheses of its own.
std::optional<QString> argumentText(const QString& entry, Command command) {
    const qsizetype open = entry.indexOf(u'(');
    if (open < 0) return std::nullopt;
    if (takesFormula(command)) {
        // The last character has to be the closing parenthesis, which works because evaluateEntry
        // has trimmed the entry. In "int(sin(x),0,1)" the "(" is at 3 and the size is 15, so
        // mid(4, 10) yields "sin(x),0,1" with the inner parentheses intact.
        if (!entry.endsWith(u')') || entry.size() - 1 <= open) return std::nullopt;
        return entry.mid(open + 1, entry.size() - open - 2);
    }
    // Text behind this first ")" is ignored, so "pfz(12) abc" still yields "12".
    const qsizetype close = entry.indexOf(u')', open + 1);
    if (close < 0) return std::nullopt;
    return entry.mid(open + 1, close - open - 1);
}

// Numeric arguments: variables put in as values, then read as numbers.
struct Numbers {
    // The items after substitution; integral quotes them in its message.
    QStringList texts;
    std::vector<double> values;
    bool valid = true;
    // One unreadable item makes the count 0, so the count check at the start of each command also
    // rejects bad numbers and guards the indexing of values.
    qsizetype count() const { return valid ? qsizetype(values.size()) : 0; }
};

Numbers readNumbers(const QStringList& items, const expression::VariableTable& variables) {
    Numbers numbers;
    for (const QString& item : items) {
        const QString text = quadrix::SubstituteVariables(item, variables);
        numbers.texts << text;
        double v = 0.0;
        // The loop goes on after a bad item, so texts still holds the whole argument list for the
        // message.
        if (!quadrix::readNumber(text, &v)) numbers.valid = false;
        numbers.values.push_back(v);
    }
    return numbers;
}

// Compares exactly: 1.5, 3 or NaN yields nullopt instead of being rounded to a valid order.
std::optional<int> derivativeOrder(double n) {
    if (n == 0.0 || n == 1.0 || n == 2.0) return static_cast<int>(n);
    return std::nullopt;
}

QString primeFactors(const QStringList& items, Environment& env) {
    if (items.size() != 1) return kFailed;
    bool whole = false;
    // The substituted text itself must be an integer within int range; toInt reports anything else
    // through whole, and nothing is rounded.
    const int n = quadrix::SubstituteVariables(items[0], env.variables).toInt(&whole);
    if (!whole) return kFailed;
    const arithmetic::Factorisation f =
        arithmetic::primeFactors(n, [&env] { return env.keys.isDown(platform::PolledKey::Esc); });
    if (f.aborted) return kFailed;
    QString text = QStringLiteral("z = ");
    for (const std::int64_t factor : f.factors) {
        // A factor 0 turns the whole answer into a failure, even if other factors were already
        // appended.
        if (factor == 0) return kFailed;
        text += QString::number(factor) + u'*';
    }
    // Each factor leaves a trailing "*", which this 1 completes: the factors 2, 2, 3 give "z =
    // 2*2*3*1", and an empty list gives "z = 1".
    return text + u'1';
}

QString quadratic(const Numbers& numbers, int places) {
    if (numbers.count() != 3) return kFailed;
    const double a = numbers.values[0];
    const double b = numbers.values[1];
    const double c = numbers.values[2];
    // Without a and b no x is left in the equation. With only a = 0 it is still solved, as a
    // linear one.
    if (a == 0.0 && b == 0.0) return kFailed;
    const arithmetic::QuadraticSolution s = arithmetic::solveQuadratic(a, b, c);
    // "+ 0.0": a root 0 of b x + 0 = 0 is written 0.00, not -0.00.
    const QString x1 = quadrix::NumberText(s.x1 + 0.0, places);
    const QString x2 = quadrix::NumberText(s.x2 + 0.0, places);
    // For complex solutions x1 is shown as the common real part and x2 as the factor of i.
    if (s.complex) return QStringLiteral("z = ") + x1 + QStringLiteral(" +/- i*") + x2;
    if (s.count == 2) return QStringLiteral(" x = ") + x1 + QStringLiteral(", y = ") + x2;
    return QStringLiteral("x = ") + x1 + QStringLiteral(", y = ") + x2;
}

// fak(n) through the evaluator, as the function the user can type.
std::optional<double> factorial(double n, const expression::VariableTable& variables) {
    // The format 'f' with 0 decimals writes plain digits without an exponent, so 5 becomes
    // "fak(5)". The callers pass values already rounded to whole numbers.
    const expression::EvalResult r =
        evaluateText(QStringLiteral("fak(") + QString::number(n, 'f', 0) + u')', variables);
    if (!r.ok()) return std::nullopt;
    return r.value;
}

QString combinations(const Numbers& numbers, Environment& env) {
    if (numbers.count() != 2) return kFailed;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double n = arithmetic::roundHalfEven(numbers.values[0]);
    const double k = arithmetic::roundHalfEven(numbers.values[1]);
    // The product is 0 when either number is 0, so k = 0 is answered as a failure too.
    if (n * k == 0.0 || n < k) return kFailed;
    // A factorial beyond fak's range (negative, above 150) is a failure, not a 0 to divide by.
    const auto fn = factorial(n, env.variables);
    const auto fk = factorial(k, env.variables);
    const auto fr = factorial(n - k, env.variables);
    if (!fn || !fk || !fr) return kFailed;
    // For n = 5 and k = 2 this is 120 / (2 * 6) = 10.
    return QStringLiteral("z = ") + quadrix::NumberText(*fn / (*fk * *fr), env.decimalPlaces);
}

QString derivative(const QString& f, const Numbers& numbers, Environment& env) {
    if (numbers.count() != 2) return kFailed;
    const std::optional<int> n = derivativeOrder(numbers.values[0]);
    if (!n) return kFailed;
    // The numbers are the order and then the point: "dif(x^2,1,3)" asks for the first derivative
    // at 3.
    const FunctionValue v = derivativeAt(f, *n, numbers.values[1], env.variables);
    if (v.failed) return kFailed;
    return QStringLiteral("z = ") + quadrix::NumberText(v.value, env.decimalPlaces);
}

QString integral(const QString& f, const Numbers& numbers, Environment& env) {
    // The count is tested first because values may hold fewer than two entries. The negated
    // comparison rejects equal limits, reversed limits and NaN alike.
    if (numbers.count() != 2 || !(numbers.values[1] > numbers.values[0])) {
        // The message shows the arguments as read and how many counted: "int(x,1,0)" gives
        // "1,0...2". An unreadable argument makes the last number 0.
        env.dialogs.message(numbers.texts.join(u',') + QStringLiteral("...") +
                            QString::number(numbers.count()));
        return kFailed;
    }
    const std::optional<double> v = integralOf(f, numbers.values[0], numbers.values[1], env.variables);
    if (!v) return kFailed;
    return QStringLiteral("z = ") + quadrix::NumberText(*v, env.decimalPlaces);
}

QString root(const QString& f, const Numbers& numbers, Environment& env) {
    if (numbers.count() != 3) return kFailed;
    const std::optional<int> n = derivativeOrder(numbers.values[0]);
    if (!n) return kFailed;
    // The two ends may come in either order, since rootOf accepts a falling interval; integral is
    // stricter here.
    const std::optional<double> x = rootOf(f, *n, numbers.values[1], numbers.values[2], env.variables,
                                           [&env] { return env.keys.isDown(platform::PolledKey::Esc); });
    if (!x) return kFailed;
    return QStringLiteral("z = ") + quadrix::NumberText(*x, env.decimalPlaces);
}

// The density goes through the integral like any typed f(x), so x keeps the
// last argument here too. Far out, EXP refuses its argument and the density
// counts as the 0 it has become; only an unreadable x fails.
QString normalArea(const Numbers& numbers, Environment& env) {
    if (numbers.count() != 1) return kFailed;
    double area = 0.0;
    arithmetic::simpson(
        [&env](double x, double& y) {
            // Only the value is taken and the failure flag is dropped, so a refused point cannot
            // stop the sum.
            y = functionAt(QStringLiteral("EXP(-X*X/2) / SQRT(2*PI)"), x, env.variables).value;
            return true;
        },
        0.0, arithmetic::normalAreaBound(numbers.values[0]), area);
    // The density is symmetrical about 0, so the sign that comes from integrating towards a
    // negative bound is removed.
    return QStringLiteral("w = ") + quadrix::NumberText(std::fabs(area), env.decimalPlaces);
}

QString run(Command command, const QString& entry, Environment& env) {
    const std::optional<QString> text = argumentText(entry, command);
    if (!text) return kFailed;
    // The split knows nothing of parentheses: a comma inside f(x) would end the formula there.
    // Even an empty text yields one empty item, so takeFirst below has something to take.
    QStringList items = text->split(u',');
    for (QString& item : items)
        item = item.trimmed();
    // This command gets the raw items because it needs an exact integer, not the doubles
    // readNumbers produces.
    if (command == Command::PrimeFactors) return primeFactors(items, env);
    if (takesFormula(command)) {
        // Taking the formula out leaves just the numeric arguments, so the values start at index 0
        // with the order or the lower limit.
        const QString f = items.takeFirst();
        const Numbers numbers = readNumbers(items, env.variables);
        if (command == Command::Derivative) return derivative(f, numbers, env);
        if (command == Command::Integral) return integral(f, numbers, env);
        return root(f, numbers, env);
    }
    const Numbers numbers = readNumbers(items, env.variables);
    if (command == Command::Quadratic) return quadratic(numbers, env.decimalPlaces);
    if (command == Command::Combinations) return combinations(numbers, env);
    return normalArea(numbers, env);
}

} // namespace

// The first matching name settles the answer, even when that command fails. The names are matched
// in lower case, so the caller has to lower-case the entry first.
QString runCommand(const QString& entry, Environment& env) {
    for (const CommandName& c : kCommands) {
        if (!entry.contains(QString::fromUtf16(c.name))) continue;
        try {
            return run(c.command, entry, env);
        } catch (const quadrix::ArithmeticFault&) {
            return kFailed; // a division by zero in qua, for instance
        }
    }
    // An empty text tells evaluateEntry to go on with assignments and formulas. It cannot be
    // mistaken for a command's answer, as those contain at least a prefix or the failure text.
    return {};
}

} // namespace calculator
