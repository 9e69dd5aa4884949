/*
 * Stores the variables in a zero-initialised array and maps letters to 1-based indices. The letter
 * overloads go through indexOf, whose 0 for a non-letter fails the range check in the index
 * overloads.
 */
#include "expression/variabletable.h"

namespace expression {

double VariableTable::get(int index) const {
    if (index < 1 || index > kCount) return 0.0;
    return m_values[index - 1];
}

double VariableTable::get(char letter) const {
    return get(indexOf(letter));
}

void VariableTable::set(int index, double value) {
    if (index < 1 || index > kCount) return;
    m_values[index - 1] = value;
}

void VariableTable::set(char letter, double value) {
    set(indexOf(letter), value);
}

void VariableTable::clear() {
    m_values.fill(0.0);
}

int VariableTable::indexOf(char letter) {
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
    return 0;
}

VariableTable& variables() {
    // Built on the first call; every caller shares this object.
    static VariableTable table;
    return table;
}

} // namespace expression
