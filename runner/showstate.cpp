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
    fresh.pictureFormat = pictureFormat;
    fresh.pictureFormatAnswer = pictureFormatAnswer;
    fresh.chosenKind = chosenKind;
    fresh.autoSlideshowDone = autoSlideshowDone;
    fresh.extraSwitchDone = extraSwitchDone;
    fresh.backSoundEnabled = backSoundEnabled;
    fresh.zoomTimeMs = zoomTimeMs;
    fresh.transitionAcceleration = transitionAcceleration;
    fresh.recordedSpeed = recordedSpeed;
    fresh.textSizeChange = textSizeChange;
    *this = fresh;
}

} // namespace runner
