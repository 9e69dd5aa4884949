#pragma once
// What the show logic asks of the voice recorder: show it ([V]). Does
// nothing until the recorder's glue lands.

namespace runner {

class RecorderPort {
public:
    virtual ~RecorderPort() = default;
    virtual void showVoiceRecorder() {}
};

} // namespace runner
