// Evaluate on any formula text, with and without variables set.
#include "expression/evaluate.h"
#include "expression/variabletable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view formula(reinterpret_cast<const char*>(data), size);
    static expression::VariableTable table;
    try {
        (void)expression::Evaluate(formula, table);
    } catch (const expression::RangeOverflow&) {
        // A documented result: the value is beyond double.
    }
    return 0;
}
