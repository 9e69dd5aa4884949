#include "runner/showstate.h"

namespace runner {

void ShowState::resetShow() {
    ShowState fresh;
    fresh.startFolder = startFolder;
    fresh.extractionFolder = extractionFolder;
    fresh.panelFolder = panelFolder;
    fresh.screenWidth = screenWidth;
    fresh.screenHeight = screenHeight;
    fresh.showFolder = startFolder;
    *this = fresh;
}

} // namespace runner
