/*
 * Feeds script text to the QUADRIX interpreter without a window. The text goes into the work
 * area's edit field, and the runner or the line evaluator then works on the shared session.
 */
#include "support/quadrixsession.h"

#include "quadrix/drawingsurface.h"
#include "quadrix/lineevaluator.h"
#include "quadrix/scriptrunner.h"
#include "system/screeninfo.h"

namespace headless {

QuadrixSession::QuadrixSession(const QuadrixSessionOptions& options)
    : state(options.programState ? quadrix::state() : m_ownState),
      variables(options.programState ? expression::variables() : m_ownVariables),
      area(quadrix::WorkArea::create(platform::ScreenInfo::of(options.screenWidth, options.screenHeight))) {
}

quadrix::DrawingSurface& QuadrixSession::surface() {
    return quadrix::DrawingSurface::of(area);
}

void QuadrixSession::runScript(const QStringList& lines) {
    area.richEdit1.setLines(lines);
    quadrix::ScriptRunner(session).RunScript();
}

void QuadrixSession::evaluateLine(int n, bool inScript) {
    const QString line = area.richEdit1.line(n);
    // Set before the evaluation, which reads the session's state, and cleared afterwards for the
    // next step.
    state.scriptRunning = inScript;
    quadrix::EvaluateLine(session, n, inScript ? line.trimmed() : line);
    state.scriptRunning = false;
}

void QuadrixSession::evaluateOnly(const QString& line, bool inScript) {
    area.richEdit1.setLines({line});
    // The text has just this one line, hence index 0.
    evaluateLine(0, inScript);
}

} // namespace headless
