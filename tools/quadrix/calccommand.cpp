// quadrix calc ENTRY...: each entry typed into the calculator's entry and
// Enter pressed; the entry as shown afterwards is printed, one line each.
// The variables and decimals carry over from entry to entry.

#include "subcommands.h"

#include "calculator/calculator.h"
#include "quadrix/state.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <QString>
#include <QTextStream>

#include <cstdio>

namespace quadrixtool {

int calcCommand(Arguments args) {
    if (args.empty()) {
        std::fputs("Aufruf: quadrix calc EINGABE...\n", stderr);
        return 2;
    }
    QTextStream errors(stderr);
    platform::ScriptedDialogs dialogs;
    dialogs.echoTo(&errors);
    platform::ScriptedKeyState keys;
    // No desktop calculator is started from here.
    calculator::Calculator calc(expression::variables(), quadrix::state().decimalPlaces, dialogs, keys,
                                [] { return false; });
    for (const std::string_view entry : args) {
        calc.setEntryText(QString::fromUtf8(entry.data(), qsizetype(entry.size())));
        calc.keyDown(calculator::CalculatorKey::Enter, calculator::Modifiers::None);
        const QByteArray shown = calc.entry().text.toUtf8() + '\n';
        std::fwrite(shown.constData(), 1, std::size_t(shown.size()), stdout);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace quadrixtool
