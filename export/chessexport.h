#pragma once
// A chess show in an export: it pages as the viewer pages it (its own
// forward label), so every page after the first gets the pieces of its
// figure list painted at their squares, and the move list beside the board
// shows as the window shows it (empty until a game is set up).

#include "export/exportparts.h"

#include <memory>

namespace showexport {

std::unique_ptr<ExportPart> chessExport();

} // namespace showexport
