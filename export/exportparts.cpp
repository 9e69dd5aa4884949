#include "export/exportparts.h"

#include "export/chessexport.h"
#include "export/pagescriptexport.h"
#include "export/quadrixexport.h"
#include "export/testmodeexport.h"

namespace showexport {

std::vector<std::unique_ptr<ExportPart>> exportParts() {
    std::vector<std::unique_ptr<ExportPart>> parts;
    parts.push_back(pageScriptExport());
    // Before QUADRIX: question pages prepare their gaps through the test mode.
    parts.push_back(testModeExport());
    parts.push_back(quadrixExport());
    parts.push_back(chessExport());
    return parts;
}

} // namespace showexport
