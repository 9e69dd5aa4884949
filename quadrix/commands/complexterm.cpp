#include "quadrix/commands/complexterm.h"

#include "numbers/arithmetic.h"
#include "numbers/numbertext.h"
#include "quadrix/commands/termtext.h"

#include <cmath>
#include <numbers>

namespace quadrix::complexmath {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

Complex checked(Complex c) {
    if (!std::isfinite(c.re) || !std::isfinite(c.im)) throw ArithmeticFault("complex overflow");
    return c;
}

// Angles and exponents reduced by whole turns toward zero.
double reducedTurns(double w) {
    return w - 360.0 * std::trunc(w / 360.0);
}

class TermEvaluator {
public:
    TermEvaluator(const PointTable& points, const expression::VariableTable& variables)
        : m_points(points), m_variables(variables) {}

    bool evaluate(QString term, Complex& value, int depth) {
        if (depth > terms::kMaxTermDepth) return false;
        for (;;) {
            for (QChar op : {u'+', u'-', u'*', u'/'}) {
                const QStringList pieces = terms::splitOutside(term, op);
                if (pieces.size() > 1) return fold(pieces, op, value, depth);
            }
            const QStringList powers = terms::splitOutside(term, u'^');
            if (powers.size() > 1) return raise(powers, value, depth);
            if (!terms::isParenthesised(term)) break;
            // Each pair of parentheses is a level too: every level scans the
            // whole term again, and 10^5 of them took a minute.
            if (++depth > terms::kMaxTermDepth) return false;
            term = term.mid(1, term.size() - 2);
        }
        if (terms::isPointName(term)) {
            const PlanePoint p = m_points.plane(term.at(0));
            value = {p.x, p.y};
            return true;
        }
        double r = 0.0;
        if (!readNumber(term, &r)) return false;
        value = {r, 0.0};
        return true;
    }

private:
    // A sum, difference, product or quotient of the pieces, grouped from the left.
    bool fold(const QStringList& pieces, QChar op, Complex& value, int depth) {
        if (!evaluate(pieces.first(), value, depth + 1)) return false;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            Complex right;
            if (!evaluate(pieces.at(i), right, depth + 1)) return false;
            switch (op.unicode()) {
            case u'+':
                value = add(value, right);
                break;
            case u'-':
                value = subtract(value, right);
                break;
            case u'*':
                value = multiply(value, right);
                break;
            default:
                if (!divide(value, right, value)) return false;
            }
        }
        return true;
    }

    // The first piece is complex, every exponent after a "^" a real formula.
    bool raise(const QStringList& pieces, Complex& value, int depth) {
        if (!evaluate(pieces.first(), value, depth + 1)) return false;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const expression::EvalResult n = terms::evaluateReal(pieces.at(i), m_variables);
            if (!n.ok()) return false;
            value = power(value, n.value);
        }
        return true;
    }

    const PointTable& m_points;
    const expression::VariableTable& m_variables;
};

} // namespace

double angleOf(Complex a) {
    double phi = 0.0;
    if (a.re != 0.0) {
        phi = std::atan(a.im / a.re) / kDegree;
        if (a.re < 0.0)
            phi += 180.0;
        else if (a.im < 0.0)
            phi += 360.0;
    } else {
        phi = a.im > 0.0 ? 90.0 : 270.0;
    }
    if (a.im == 0.0) phi = a.re > 0.0 ? 0.0 : 180.0;
    // A tiny negative arctan added to 360 rounds to 360 itself.
    return phi >= 360.0 ? phi - 360.0 : phi;
}

double magnitude(Complex a) {
    return arithmetic::checkedReal(std::hypot(a.re, a.im));
}

Complex add(Complex a, Complex b) {
    return checked({a.re + b.re, a.im + b.im});
}

Complex subtract(Complex a, Complex b) {
    return checked({a.re - b.re, a.im - b.im});
}

Complex multiply(Complex a, Complex b) {
    return checked({a.re * b.re - a.im * b.im, b.re * a.im + a.re * b.im});
}

bool divide(Complex a, Complex b, Complex& quotient) {
    const double m2 = arithmetic::checkedReal(b.re * b.re + b.im * b.im);
    if (m2 == 0.0) {
        quotient = {0.0, 0.0};
        return false;
    }
    quotient = checked({(b.re * a.re + b.im * a.im) / m2, (b.re * a.im - b.im * a.re) / m2});
    return true;
}

namespace {

// r (cos phi, sin phi) for phi in degrees. As the formula's COS does, a cosine
// or sine below 1e-12 is 0: cos 270 degrees in double is -1.8e-16, and i^3
// would be written Z(-0.00,-1.00).
Complex onCircle(double r, double phi) {
    const auto snapped = [](double t) { return std::fabs(t) < 1e-12 ? 0.0 : t; };
    return checked({r * snapped(std::cos(phi * kDegree)), r * snapped(std::sin(phi * kDegree))});
}

} // namespace

Complex power(Complex a, double n) {
    const double phi = reducedTurns(arithmetic::checkedReal(n * angleOf(a)));
    const double r = std::pow(magnitude(a), n);
    return onCircle(r, phi);
}

Complex polarForm(Complex a) {
    return {magnitude(a), angleOf(a)};
}

Complex fromPolar(double r, double w) {
    return onCircle(r, reducedTurns(w));
}

bool evaluateComplexTerm(const QString& term, const PointTable& points,
                         const expression::VariableTable& variables, Complex& value) {
    value = {};
    return TermEvaluator(points, variables).evaluate(term, value, 0);
}

} // namespace quadrix::complexmath
