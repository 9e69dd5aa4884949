#pragma once
// What the show logic asks of the transitions and the slideshow: the
// dialogs of the slideshow menu and of F2, and the effect between the old
// and the new picture of a page. Does nothing where no transitions part is
// given.

#include <QImage>

namespace runner {

class TransitionPort {
public:
    virtual ~TransitionPort() = default;
    // Each dialog answers true when the page is to be built again.
    virtual bool chooseAllParameters() { return false; }
    virtual bool chooseTransition() { return false; }
    virtual bool chooseSpeed() { return false; }
    // The effect from the picture on the stage to the new one, with the
    // transition settings of the show; returns when it has ended (or Esc
    // ended it). The page build puts the new picture on the stage afterwards.
    virtual void runTransition(const QImage& /*oldPicture*/, const QImage& /*newPicture*/) {}
};

} // namespace runner
