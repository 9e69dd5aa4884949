#pragma once
// What the show logic asks of the embedded QUADRIX panel: question pages,
// its help and its panels. Does nothing until the QUADRIX panel lands.

namespace runner {

class QuadrixPanelPort {
public:
    virtual ~QuadrixPanelPort() = default;
    virtual void buildQuestionPage() {}
    virtual void showQuadrixKeyHelp() {}
    virtual void hideQuadrixHelp() {} // Memo7
    virtual void restoreQuadrixPanel() {}
    virtual void setGraphicsFontLarge(bool /*large*/) {}
    virtual void hideQuestionPanels() {} // Panel6 and Panel7
};

} // namespace runner
