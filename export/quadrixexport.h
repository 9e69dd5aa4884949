#pragma once
// QUADRIX in an export, on a session of its own with the program's state and
// variables (as the show window's work area has): question pages with their
// section of asktext.rtf and their scripts, "$" pages as the panel shows
// them, "§" pages with the graphs of their function lines, and the graphic a
// script left in the media picture panel. Script boxes are answered as
// `quadrix run` answers them without an answers file: pauses confirmed,
// every other box left with Esc.

#include "export/exportparts.h"

#include <memory>

namespace showexport {

std::unique_ptr<ExportPart> quadrixExport();

} // namespace showexport
