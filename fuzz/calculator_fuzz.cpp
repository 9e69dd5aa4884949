// The calculator's entry as Enter evaluates it. Esc is pressed after a bounded
// number of polls, so the factorisation and the root search end.
#include "calculator/entryevaluator.h"
#include "fuzzapp.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ensureApplication();
    static expression::VariableTable variables;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedKeyState keys;
    keys.pressAtPoll(platform::PolledKey::Esc, 1000);
    calculator::Environment environment{variables, 2, dialogs, keys};
    const QString entry =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)calculator::evaluateEntry(entry, environment);
    return 0;
}
