/*
 * Checks that letters and the indexes 1 to 26 reach the same values, and that places outside read
 * as 0 and ignore writes.
 */
#include "expression/variabletable.h"

#include <gtest/gtest.h>

using expression::VariableTable;

TEST(VariableTable, LettersAreCaseInsensitiveAndOutsideReadsGiveZero) {
    VariableTable t;
    t.set('a', 1.5);
    t.set('Z', -2.0);
    EXPECT_EQ(t.get('A'), 1.5);
    EXPECT_EQ(t.get(1), 1.5);
    EXPECT_EQ(t.get('z'), -2.0);
    EXPECT_EQ(t.get(26), -2.0);

    t.set(0, 9.0);
    t.set(27, 9.0);
    t.set('?', 9.0);
    for (int outside : {-1, 0, 27, 1000})
        EXPECT_EQ(t.get(outside), 0.0) << outside;
    // The direct neighbours of 'Z' and 'A' in ASCII, where a range check that is off by one would
    // show.
    EXPECT_EQ(t.get('['), 0.0);
    EXPECT_EQ(t.get('@'), 0.0);
    for (int i = 2; i <= 25; ++i)
        EXPECT_EQ(t.get(i), 0.0) << "write outside leaked into " << i;

    t.clear();
    EXPECT_EQ(t.get('a'), 0.0);
    EXPECT_EQ(t.get('z'), 0.0);
}
