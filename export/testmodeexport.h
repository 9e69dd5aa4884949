#pragma once
// The test mode in an export: the gaps of a rich text page are prepared as
// the window prepares them, and their answer fields are drawn empty at their
// places over the page text, in the field's colour without a frame as the
// window shows them, as a viewer sees them before typing anything. Computing gaps draw their random
// numbers (LUMASHOW_SEED fixes them).

#include "export/exportparts.h"

#include <memory>

namespace showexport {

std::unique_ptr<ExportPart> testModeExport();

} // namespace showexport
