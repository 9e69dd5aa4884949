/*
 * Checks the conversions between numbers and text: writing with fixed places, shortening a
 * decimal, reading a literal, and putting variable values into a formula. Reading is tested
 * hardest at its limits, where too large a number must be refused and too small a one becomes 0.
 */
#include "numbers/numbertext.h"

#include "rig.h"

#include <gtest/gtest.h>

using namespace quadrix;

// Below 1e36 the number is written out in full, as with 1e20; from there on, by absolute value, in
// exponent form. 2.5 without places gives "2", the even neighbour, and -0.004 keeps its sign when
// it rounds to zero.
TEST(NumberTextTest, FixedDecimalsAndExponentFromE36) {
    struct Case {
        double value;
        int places;
        const char* text;
    } cases[] = {
        {4.7697, 2, "4.77"},
        {12, 2, "12.00"},
        {-0.004, 2, "-0.00"},
        {2.5, 0, "2"},
        {1.0 / 3, 14, "0.33333333333333"},
        {1e20, 0, "100000000000000000000"},
        {1e40, 2, "1.00E+40"},
        {-1e36, 1, "-1.0E+36"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value, c.places), QString::fromLatin1(c.text)) << c.value;
}

// Text that is no number gives an empty string. Blanks and one leading plus are dropped, so "++1"
// still has one left. "120" keeps its zero because there is no decimal point.
TEST(NumberTextTest, CompactNumberStripsOnlyPlainDecimals) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"2.5000", "2.5"},
        {"7.000", "7"},
        {"0.0000", "0"},
        {" + 3.50 ", "3.5"},
        {"120", "120"},
        {"-2.2500", "-2.25"},
        {"abc", ""},
        {"", ""},
        {"1.5.0", ""},
        {"++1", "+1"},
        // The zeros of an exponent are part of the value.
        {"1.0E10", "1.0E10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompactNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(NumberTextTest, NumberLiteralsAsTheLanguageReadsThem) {
    for (const char* yes : {"3", "-3", "+3", ".5", "5.", "1e5", "2.5E-3"})
        EXPECT_TRUE(isNumberLiteral(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "-", ".", "e5", "1e", "1 2", "pi", "3,5", "0x10"})
        EXPECT_FALSE(isNumberLiteral(QString::fromLatin1(no))) << no;
    // Starts at 1 so that a 0 found later must have been written by readNumber.
    double v = 1;
    EXPECT_FALSE(readNumber(QStringLiteral("1e999"), &v)); // no usable number, not inf
    EXPECT_FALSE(readNumber(QString(400, u'9'), &v));
    // The digits shift the limit: 0.001e312 is 1e309, above the largest double, although its
    // leading digits are small.
    EXPECT_FALSE(readNumber(QStringLiteral("0.001e312"), &v));
    for (const char* tiny : {"1e-999", "0.0001e-320", "-1e-400"}) {
        EXPECT_TRUE(readNumber(QString::fromLatin1(tiny), &v)) << tiny;
        EXPECT_EQ(v, 0.0) << tiny;
    }
}

// The exponents lie at the ends of the 64-bit range, so adding the digit count to them without a
// check would overflow: 1000e9223372036854775806 has four digits before the exponent.
TEST(NumberTextTest, ExponentsOfAnySizeAreReadSafely) {
    struct Case {
        const char* literal;
        bool usable; // a tiny number reads as 0, a huge one as no number
    };
    const Case cases[] = {
        {"1e9223372036854775807", false}, // digit count plus exponent passes the integer range
        {"1000e9223372036854775806", false},
        {"0.01e-9223372036854775808", true},
        {"-0.01e-9223372036854775807", true},
        {"1e99999999999999999999999999", false}, // more exponent digits than any integer holds
        {"1e-99999999999999999999999999", true},
        {"0.0001e9223372036854775807", false},
        {"123e-9223372036854775808", true},
    };
    for (const Case& c : cases) {
        double v = 1;
        EXPECT_EQ(readNumber(QString::fromLatin1(c.literal), &v), c.usable) << c.literal;
        // The output is 0 after a refusal too, not the 1 from before.
        EXPECT_EQ(v, 0.0) << c.literal;
    }
}

// Values go in without parentheses, hence "+-2.25" and "--6". Letters that were never set count as
// 0, which turns "sin" into "000".
TEST(NumberTextTest, SubstituteVariablesReplacesEveryLetterInBothCases) {
    expression::VariableTable vars;
    vars.set('u', 6);
    vars.set('a', 0.5);
    vars.set('b', -2.25);
    EXPECT_EQ(SubstituteVariables(QStringLiteral("-u,0"), vars), QStringLiteral("-6,0"));
    EXPECT_EQ(SubstituteVariables(QStringLiteral("A+b*U"), vars), QStringLiteral("0.5+-2.25*6"));
    // Purely textual: function names lose their letters too.
    EXPECT_EQ(SubstituteVariables(QStringLiteral("sin(1)"), vars), QStringLiteral("000(1)"));
    vars.set('u', -6);
    EXPECT_EQ(SubstituteVariables(QStringLiteral("-u"), vars), QStringLiteral("--6"));
}
