// quadrix eval [-v a=VALUE]... FORMULA: one Evaluate call, printed as
// "VALUE STATUS" with 17 significant digits; a stack overflow also writes
// its note to stderr.

#include "subcommands.h"

#include "expression/evaluate.h"
#include "system/cp1252.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace quadrixtool {

namespace {

int evalUsage(const char* problem) {
    if (problem) std::fprintf(stderr, "%s\n", problem);
    std::fputs("Aufruf: quadrix eval [-v a=WERT]... FORMEL\n", stderr);
    return 2;
}

// "a=VALUE": one letter, "=", a number with a decimal point. "inf" and
// "nan" are no numbers a variable can hold.
bool setVariable(std::string_view pair, expression::VariableTable& table) {
    if (pair.size() < 3 || pair[1] != '=') return false;
    const int index = expression::VariableTable::indexOf(pair[0]);
    if (index == 0) return false;
    const std::string_view text = pair.substr(2);
    const char* first = text.data();
    if (*first == '+') ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    table.set(index, value);
    return true;
}

} // namespace

int evalCommand(Arguments args) {
    expression::VariableTable& table = expression::variables();
    // Every "-v a=VALUE" pair sets a variable; the first argument that is not
    // such a pair is the formula, even when it begins with "-".
    std::size_t i = 0;
    while (i + 1 < args.size() && args[i] == "-v") {
        if (!setVariable(args[i + 1], table)) break;
        i += 2;
    }
    if (i >= args.size()) return evalUsage("Die Formel fehlt.");
    if (i + 1 != args.size()) {
        if (args[i] == "-v") return evalUsage("Ung\xC3\xBCltige Variablenangabe nach -v.");
        return evalUsage("Nach der Formel darf nichts mehr folgen.");
    }

    const std::string formula = platform::utf8ToCp1252(args[i]);
    expression::EvalResult result;
    try {
        result = expression::Evaluate(formula, table);
    } catch (const expression::RangeOverflow&) {
        std::fputs("Bereichs\xC3\xBC"
                   "berlauf bei der Formelauswertung.\n",
                   stderr);
        return 1;
    }
    if (result.status == expression::EvalStatus::StackOverflow)
        std::fprintf(stderr, "%.*s\n", int(expression::kStackOverflowNote.size()),
                     expression::kStackOverflowNote.data());
    char number[64];
    const auto [end, error] =
        std::to_chars(number, number + sizeof number, result.value, std::chars_format::general, 17);
    (void)error; // 64 characters hold every double at 17 digits
    std::printf("%.*s %d\n", static_cast<int>(end - number), number, expression::statusCode(result.status));
    return 0;
}

} // namespace quadrixtool
