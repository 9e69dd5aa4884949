#pragma once
// How the parts of a show take part in an export. The export builds every
// page with the show logic and the ports; a part that draws into a page (page
// scripts, question pages with their fields, the plotter, the chess board)
// joins in two ways:
// - it answers one of the ports while the page is built (ExportPorts), drawing
//   onto the stage picture of the session's page display as the window would
//   show it, with every wait left out;
// - once a page is built (pageBuilt) it does what the window does after showing
//   the stage (a "$" page becomes the panel, a chess page gets its pieces);
// - after the page and its text are composed it paints what it shows over the
//   page (paintOver), in screen coordinates.
// A part may also take over the step to the next page (stepPage), as a chess
// show pages through its own label.
// exportParts() in exportparts.cpp lists the parts; a part that lands adds its
// line there.

#include "runner/showports.h"

#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace platform {
class KeyState;
class ScriptedDialogs;
} // namespace platform

namespace runner {
class PageDisplay;
class PageSteps;
struct ShowContent;
struct ShowState;
} // namespace runner

namespace showexport {

// The show logic of one export run, as the parts see it.
class ExportSession {
public:
    virtual ~ExportSession() = default;
    virtual runner::ShowState& state() = 0;
    virtual runner::ShowContent& content() = 0;
    virtual runner::PageDisplay& display() = 0;
    // The navigator's page steps; they exist from loading the show on.
    virtual runner::PageSteps& steps() = 0;
    // Messages to stderr, asking dialogs left with Esc (as `quadrix run`
    // without answers: pauses confirmed).
    virtual platform::ScriptedDialogs& dialogs() = 0;
    // Never pressed: no wait of a part ends early, none is needed.
    virtual platform::KeyState& keys() = 0;
};

// The ports a part answers during the export; null: the export's own one
// (which shows nothing and plays nothing).
struct ExportPorts {
    runner::PageScriptPort* pageScript = nullptr;
    runner::TestModePort* testMode = nullptr;
    runner::QuadrixPanelPort* quadrixPanel = nullptr;
    runner::ChessPort* chess = nullptr;
};

class ExportPart {
public:
    virtual ~ExportPart() = default;
    // Once, before the show is loaded. The session's display exists already,
    // but no page has been built.
    virtual void providePorts(ExportPorts& /*ports*/, ExportSession& /*session*/) {}
    // After every page is built, before it is composed.
    virtual void pageBuilt(ExportSession& /*session*/) {}
    // The step to the next page; true when the part made it.
    virtual bool stepPage(ExportSession& /*session*/) { return false; }
    // After the page is built and its text laid over it.
    virtual void paintOver(QPainter& /*painter*/, ExportSession& /*session*/) {}
};

// The parts that draw into exported pages.
std::vector<std::unique_ptr<ExportPart>> exportParts();

} // namespace showexport
