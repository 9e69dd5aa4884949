#pragma once
// The 26 number variables a..z shared by QUADRIX, the calculator and the
// computing gaps of the test mode. Letters are case-insensitive; index 1 is A.

#include <array>

namespace expression {

class VariableTable {
public:
    static constexpr int kCount = 26;

    // Reads outside 1..26 (or of a non-letter) give 0; writes there are ignored.
    double get(int index) const;
    double get(char letter) const;
    void set(int index, double value);
    void set(char letter, double value);
    void clear();

    // 1..26 for a letter, 0 for anything else.
    static int indexOf(char letter);

private:
    std::array<double, kCount> m_values{};
};

// The one table of the program run.
VariableTable& variables();

} // namespace expression
