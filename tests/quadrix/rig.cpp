/*
 * Wires a test session to the fake dispatcher and to a text stream that echoes the dialogs, and
 * gives the fake commands their effects. Results go into the text through the same insert function
 * whatever the command.
 */
#include "rig.h"

#include "numbers/numbertext.h"

#include "support/headlessapp.h"

namespace quadrixtest {

// Pictures with text (the printed page) need the offscreen GUI platform.
Rig::Rig() {
    headless::guiApplication();
    session.dispatcher = &dispatcher;
    dialogs.echoTo(&echo);
}

// Records the call before acting on it, so that THR is counted although it throws. Names without a
// branch, such as GER, are recorded and do nothing else.
void FakeDispatcher::dispatch(const quadrix::CommandCall& call, quadrix::Session& s) {
    calls.push_back(call);
    if (call.name == QStringLiteral("SUM")) {
        const QStringList parts = quadrix::SubstituteVariables(call.args, s.variables).split(u',');
        double a = 0, b = 0;
        if (parts.size() != 2 || !quadrix::readNumber(parts[0], &a) || !quadrix::readNumber(parts[1], &b)) {
            quadrix::ErrorReport(s);
            return;
        }
        quadrix::insertResultLines(s, call.line, {quadrix::ResultLine(u'z', a + b, s.state.decimalPlaces)});
    } else if (call.name == QStringLiteral("THR")) {
        throw std::runtime_error("overflow");
    } else if (call.name == QStringLiteral("KTX")) {
        s.state.keepLineText = true;
    } else if (call.name == QStringLiteral("LIN")) {
        quadrix::insertResultLines(s, call.line, {quadrix::ResultLineRaw(QStringLiteral("y = 2 * x + 1"))});
    } else if (call.name == QStringLiteral("PNT")) {
        quadrix::insertResultLines(s, call.line, {quadrix::ResultLinePoint(u'S', {1.0, 2.0}, 2)});
    }
}

} // namespace quadrixtest
