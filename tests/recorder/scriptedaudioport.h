#pragma once
// An audio port that writes what the test gives it as the capture and keeps
// a log of the calls.

#include "recorder/audioport.h"
#include "recorder/wavfile.h"

#include <QStringList>

#include <cstdint>
#include <vector>

class ScriptedAudioPort : public recorder::AudioPort {
public:
    recorder::StartResult startResult = recorder::StartResult::Started;
    std::vector<std::uint8_t> capture = {128, 200, 56}; // what a recording yields
    QStringList calls;
    bool capturing = false;

    recorder::StartResult startRecording() override {
        calls << QStringLiteral("start");
        capturing = startResult == recorder::StartResult::Started;
        return startResult;
    }
    void stopAndSave(const QString& file) override {
        calls << QStringLiteral("save");
        if (capturing && !capture.empty()) recorder::writeWavFile(file, capture);
        capturing = false;
    }
    void discardRecording() override {
        if (capturing) calls << QStringLiteral("discard");
        capturing = false;
    }
    void play(const QString&) override { calls << QStringLiteral("play"); }
    void stopSound() override { calls << QStringLiteral("stop"); }

    void endPlayback(bool failed) { listener()->playbackEnded(failed); }
    void loseInput() {
        capturing = false;
        listener()->recordingFailed();
    }
};
