#pragma once

#include "dsp/engine/io/AudiobusIOBase.h"
#include "platform/services/SimulatedAudioIOUnit.h"

#include <string>
#include <vector>

// An audio layer that only records what the inter-app classes ask of it.
class FakeAudioIO : public AudioIOBase, public AudiobusAudioIO
{
public:
    // Drops any fraction of the rate, as the field is an int.
    void setSampleRate(float hz) override { rate = int(hz); }
    int sampleRate() const override { return rate; }
    void setBufferSize(int) override {}
    int bufferSize() const override { return 256; }
    int blockSize() const override { return 4096; }
    void setProcessingBlockSize(int) override {}
    // Only records the request: isRunning() stays false afterwards, so code under test cannot
    // learn from it that a start took effect.
    bool start() override
    {
        calls.push_back("start");
        return true;
    }
    bool stop() override
    {
        calls.push_back("stop");
        return true;
    }
    bool isRunning() const override { return false; }
    // Shares its flag with isInBackground(), so a test cannot set the two states apart.
    bool isIdleInBackground() const override { return idleInBackground; }
    void unmuteInput() override {}
    void setBackgroundAudio(bool) override {}
    std::string inputRouteName() const override { return {}; }
    std::string outputRouteName() const override { return {}; }
    int inputChannelCount() const override { return 2; }
    void selectInputChannel(int) override {}
    const int* inputChannelMap() const override { return nullptr; }
    void setInputChannelMap(const int*) override {}
    void setInputGainDb(int, float) override {}
    float inputLevel(int) const override { return 0.0f; }
    void setInputFilterEnabled(bool) override {}
    bool isInterAppConnected() const override { return false; }
    bool isAudiobusConnected() const override { return audiobusConnected; }
    bool isInBackground() const override { return idleInBackground; }
    float cpuLoad() const override { return 0.0f; }
    float maxCpuLoad() const override { return 0.0f; }
    std::string logText() const override { return {}; }

    // Hands the format back at once, so the caller's setClientFormat runs while this call is still
    // in progress. Null just clears the pointer. The object is not owned.
    void setAudiobus(AudiobusIOBase* a) override
    {
        audiobus = a;
        if (a != nullptr) a->setClientFormat(outputFormat);
    }
    // Points at a member, so the address stays the same and is valid as long as this fake lives.
    Platform::AudioIOUnit* remoteIOUnit() override { return &unit; }
    void notifyAudiobusChanged() override { calls.push_back("notify"); }

    int rate = 44100;
    bool audiobusConnected = false;
    bool idleInBackground = false;
    Platform::StreamFormat outputFormat{44100.0, 0x29, 4, 1, 4, 2, 32};
    AudiobusIOBase* audiobus = nullptr;
    Platform::SimulatedAudioIOUnit unit;
    std::vector<std::string> calls;
};

// Remembers what the audio layer told its delegate.
class RecordingDelegate : public AudioIOBaseDelegate
{
public:
    void process(float* const*, float* const*, int, int, int, const AudioTimeStamp*) override {}
    // Numbers are written in decimal: status 0x90 with data 60 and 100 at offset 12 becomes "midi
    // 144 60 100 12".
    void midiEvent(uint32_t status, uint32_t d1, uint32_t d2, uint32_t offset) override
    {
        events.push_back("midi " + std::to_string(status) + " " + std::to_string(d1) + " " +
                         std::to_string(d2) + " " + std::to_string(offset));
    }
    // Appends an event even if the state repeats, so tests can count reports and not just changes.
    void interAppConnectionChanged(bool connected) override
    {
        events.push_back(connected ? "connected" : "disconnected");
    }
    std::vector<std::string> events;
};
