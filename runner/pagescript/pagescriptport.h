#pragma once
// What the page display asks of the page script: run a page's directive or
// its section of script.txt after the page is built. Does nothing until the
// page script part lands.

#include <QString>
#include <QStringList>

namespace runner {

// A page directive or page script to run after the page is built.
struct PageDirective {
    QString directive;          // field 2 (title pages: field 3), as written
    QStringList arguments;      // the following fields
    bool scriptSection = false; // "anim": the page's section of script.txt runs instead
    int pageNumber = 0;         // 1-based
    bool titlePage = false;
};

class PageScriptPort {
public:
    virtual ~PageScriptPort() = default;
    virtual void runPageDirective(const PageDirective& /*directive*/) {}
};

} // namespace runner
