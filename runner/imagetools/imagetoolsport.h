#pragma once
// What the show logic asks of the image tools: the brightness/contrast
// panel, the zoom and printing. Does nothing until the image tools land.

namespace runner {

class ImageToolsPort {
public:
    virtual ~ImageToolsPort() = default;
    virtual void toggleBrightnessPanel() {}
    virtual void hideBrightnessPanel() {} // Panel2
    virtual void zoom() {}
    virtual void print() {}
};

} // namespace runner
