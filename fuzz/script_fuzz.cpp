// A QUADRIX script run by the script runner with the real dispatcher and
// drawing surface, its boxes answered by the scripted dialogs. Esc is held
// from a bounded poll count on (the step budget), so loops and waits end; slow
// single lines are caught by libFuzzer's -timeout. Held, not pressed once: a
// single press is taken by whichever loop polls first (a tangent field inside
// a script loop ends, the loop goes on), as a viewer's short press would be.
#include "fuzzapp.h"
#include "quadrix/commanddispatcher.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/scriptedscriptdialogs.h"
#include "quadrix/scriptrunner.h"
#include "quadrix/session.h"
#include "quadrix/state.h"
#include "system/cp1252.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"

#include <cstddef>
#include <cstdint>

namespace {

struct EscHeldFrom : platform::ScriptedKeyState {
    explicit EscHeldFrom(int poll) : from(poll) {}
    bool isDown(platform::PolledKey key) override {
        const bool down = ScriptedKeyState::isDown(key);
        return down || (key == platform::PolledKey::Esc && polls() >= from);
    }
    int from;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ensureApplication();
    static quadrix::WorkArea area = quadrix::WorkArea::create(platform::ScreenInfo::of(640, 480));
    static quadrix::CommandDispatcher dispatcher;
    static bool drawn = (quadrix::DrawingSurface::of(area), true);
    (void)drawn;
    quadrix::QuadrixState state;
    expression::VariableTable variables;
    platform::ScriptedDialogs dialogs;
    // A loop through a pause box runs until the viewer presses Esc there:
    // the first boxes are confirmed, every later one is left with Esc.
    static const QStringList answers =
        QStringList(32, QStringLiteral("1")) + QStringList(200, QStringLiteral("ESC"));
    dialogs.setAnswers(answers);
    EscHeldFrom keys(2000);
    quadrix::ScriptedScriptDialogs boxes(dialogs, &keys);
    quadrix::Session session{state, variables, area, dialogs, keys, boxes, &dispatcher};
    const std::string text(reinterpret_cast<const char*>(data), size);
    area.richEdit1.setText(QString::fromStdString(platform::cp1252ToUtf8(text)));
    area.richEdit1.setCaret(0, 0);
    quadrix::ScriptRunner(session).RunScript();
    return 0;
}
