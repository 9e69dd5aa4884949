#pragma once
// The ports the show logic talks through, one per part of the show. A port
// left out is a shared do-nothing one, so a part that has not landed yet
// costs nothing; the logic has already tested its guards when it calls one.

#include "runner/chess/chessport.h"
#include "runner/imagetools/imagetoolsport.h"
#include "runner/media/mediaport.h"
#include "runner/pagescript/pagescriptport.h"
#include "runner/quadrixpanel/quadrixpanelport.h"
#include "runner/recorder/recorderport.h"
#include "runner/showwindowport.h"
#include "runner/testmode/testmodeport.h"
#include "runner/transitions/transitionport.h"

namespace runner {

// The do-nothing port of kind P (the ports keep no state).
template <class Port> Port& doNothingPort() {
    static Port port;
    return port;
}

struct ShowPorts {
    ShowWindowPort& window = doNothingPort<ShowWindowPort>();
    MediaPort& media = doNothingPort<MediaPort>();
    TransitionPort& transitions = doNothingPort<TransitionPort>();
    PageScriptPort& pageScript = doNothingPort<PageScriptPort>();
    ImageToolsPort& imageTools = doNothingPort<ImageToolsPort>();
    TestModePort& testMode = doNothingPort<TestModePort>();
    QuadrixPanelPort& quadrixPanel = doNothingPort<QuadrixPanelPort>();
    ChessPort& chess = doNothingPort<ChessPort>();
    RecorderPort& recorder = doNothingPort<RecorderPort>();
};

} // namespace runner
