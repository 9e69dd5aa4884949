#pragma once
// What the show logic asks of the test mode: graphic click sections, gaps,
// the result and the exam protocol. Does nothing until the test mode lands.

namespace runner {

class TestModePort {
public:
    virtual ~TestModePort() = default;
    virtual void loadClickSection(int /*pageNumber*/) {}
    virtual void searchGaps() {}
    // The page is built once more before its gaps could be answered: they count once.
    virtual void uncountPageGaps() {}
    virtual void endGapTest() {}
    virtual void showTestResult() {}
    virtual void writeTestProtocol() {}
};

} // namespace runner
