#pragma once
// What the show logic asks of the test mode: graphic click sections, gaps,
// the result and the exam protocol. Does nothing until the test mode lands.

namespace runner {

class TestModePort {
public:
    virtual ~TestModePort() = default;
    virtual void loadClickSection(int /*pageNumber*/) {}
    virtual void searchGaps() {}
    virtual void endGapTest() {}
    virtual void showTestResult() {}
    virtual void writeTestProtocol() {}
};

} // namespace runner
