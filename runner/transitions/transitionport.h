#pragma once
// What the show logic asks of the transitions and the slideshow: the
// dialogs of the slideshow menu and of F2. Does nothing until the
// transitions part lands.

namespace runner {

class TransitionPort {
public:
    virtual ~TransitionPort() = default;
    virtual void chooseAllParameters() {}
    virtual void chooseTransition() {}
    virtual void chooseSpeed() {}
};

} // namespace runner
