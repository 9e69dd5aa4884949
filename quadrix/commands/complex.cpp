// ADD ... KPX: the complex-number commands. Points are read from the plane
// table as complex numbers; every result is written as the point Z.

#include "quadrix/commands/complexterm.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/commands/termtext.h"
#include "quadrix/resultline.h"

#include <stdexcept>

namespace quadrix::commands {
namespace {

using complexmath::Complex;

void writeZ(CommandContext& context, Complex z) {
    context.writeResults({ResultLinePoint(u'Z', {z.re + 0.0, z.im + 0.0}, context.decimals())});
}

// The values of the point list over `items` from the plane table.
int readPlaneValues(CommandContext& context, const QStringList& items) {
    return readPointList(context.arguments, items, context.state().points, false);
}

Complex argumentAt(const CommandContext& context, int first) {
    return {context.arguments[first], context.arguments[first + 1]};
}

// ADD, SUB, MUL: two points, four values.
void binaryOperation(CommandContext& context, Complex (*operation)(Complex, Complex)) {
    const int count = readPlaneValues(context, commaItems(context.call.args));
    if (!context.countChecked(count == 4)) return;
    writeZ(context, operation(argumentAt(context, 1), argumentAt(context, 3)));
}

// POT and WUR: a point and, as the last item, the exponent as a formula that
// may name variables. False (after the report) when the arguments do not fit.
bool readPointAndExponent(CommandContext& context, Complex& a, double& n) {
    QStringList items = commaItems(context.call.args);
    const QString formula = items.isEmpty() ? QString() : items.takeLast();
    const int count = readPlaneValues(context, items) + 1;
    if (!context.countChecked(count == 3)) return false;
    const expression::EvalResult exponent =
        terms::evaluateReal(context.substituted(formula), context.session.variables);
    if (!context.checked(exponent.ok())) return false;
    a = argumentAt(context, 1);
    n = exponent.value;
    return true;
}

} // namespace

void complexAdd(CommandContext& context) {
    binaryOperation(context, &complexmath::add);
}

void complexSubtract(CommandContext& context) {
    binaryOperation(context, &complexmath::subtract);
}

void complexMultiply(CommandContext& context) {
    binaryOperation(context, &complexmath::multiply);
}

void complexDivide(CommandContext& context) {
    const int count = readPlaneValues(context, commaItems(context.call.args));
    if (!context.countChecked(count == 4)) return;
    Complex quotient;
    // A divisor 0 + 0i still writes Z = (0, 0), with the flag for iferror.
    if (!complexmath::divide(argumentAt(context, 1), argumentAt(context, 3), quotient))
        context.state().scriptErrorFlag = true;
    writeZ(context, quotient);
}

void complexPower(CommandContext& context) {
    Complex a;
    double n = 0.0;
    if (!readPointAndExponent(context, a, n)) return;
    writeZ(context, complexmath::power(a, n));
}

void complexRoot(CommandContext& context) {
    Complex a;
    double n = 0.0;
    if (!readPointAndExponent(context, a, n)) return;
    if (n == 0.0) {
        context.state().scriptErrorFlag = true; // the 0th root: 1 / 0
        return;
    }
    writeZ(context, complexmath::power(a, 1.0 / n));
}

void complexPolar(CommandContext& context) {
    const int count = readPlaneValues(context, commaItems(context.call.args));
    if (!context.countChecked(count == 2)) return;
    writeZ(context, complexmath::polarForm(argumentAt(context, 1)));
}

void complexFromPolar(CommandContext& context) {
    const int count = readPlaneValues(context, commaItems(context.call.args));
    if (!context.countChecked(count == 2)) return;
    writeZ(context, complexmath::fromPolar(context.arguments[1], context.arguments[2]));
}

void complexTerm(CommandContext& context) {
    QuadrixState& state = context.state();
    QString term = context.call.args;
    if (term == QLatin1String("FUNTEX1")) {
        state.funtex1 = state.funtex1.toUpper();
        term = state.funtex1;
    } else if (term == QLatin1String("FUNTEX2")) {
        state.funtex2 = state.funtex2.toUpper();
        term = state.funtex2;
    }
    state.scriptErrorFlag = false;
    Complex value;
    bool ok = false;
    try {
        ok = complexmath::evaluateComplexTerm(terms::prepareTerm(term), state.points,
                                              context.session.variables, value);
    } catch (const std::exception&) {
        ok = false; // an overflow inside the term counts as a bad term
    }
    if (!ok) {
        state.scriptErrorFlag = true;
        context.errorReport();
        return;
    }
    writeZ(context, value);
}

} // namespace quadrix::commands
