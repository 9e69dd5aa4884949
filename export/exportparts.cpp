#include "export/exportparts.h"

namespace showexport {

std::vector<std::unique_ptr<ExportPart>> exportParts() {
    std::vector<std::unique_ptr<ExportPart>> parts;
    // One line per part that draws into pages, e.g.
    // parts.push_back(std::make_unique<PageScriptExport>());
    return parts;
}

} // namespace showexport
