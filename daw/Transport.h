#pragma once

#include "daw/TransportListener.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

namespace QN::DAW
{

// The play head of the multitrack engine: position, tempo, project length, two locators for the loop and
// punch recording, the recording state and a pre-roll countdown. The studio drives it on the message
// thread; the engine advances it once per block on the audio thread (or the offline render thread). Punch
// recording starts at the right locator and ends at the left one.
class Transport : public juce::AudioPlayHead
{
public:
    explicit Transport(TransportRecorder* recorder = nullptr) : nodes(recorder) {}

    void setRecorder(TransportRecorder* recorder) { nodes = recorder; }

    // Each recomputes samples per beat and the locators set in beats, and sends "timeSignature".
    void setTimeSignature(int value, double projectLength, float bpm);
    void setBpm(float bpm) { setTimeSignature(timeSignatureValue, length, bpm); }
    void setProjectLength(int projectLength) { setTimeSignature(timeSignatureValue, projectLength, tempo); }
    void setSampleRateAndBlockSize(uint32_t blockSize, double sampleRate);
    float getBpm() const { return tempo; }
    double getSampleRate() const { return rate; }
    int64_t getSamplesPerBeat() const { return samplesPerBeat; }
    int64_t getLengthInSamples() const { return int64_t(length * rate); }

    void setPosition(int64_t samples);
    // The play position in samples (JUCE's play head takes the name `getPosition`).
    int64_t getSamplePosition() const { return position.load(std::memory_order_relaxed); }
    double getPositionInBeats() const;
    double beatsToSamples(float beats) const;
    float samplesToBeats(double samples) const;

    // A positive locator is rounded down to a multiple of 4 samples.
    void setLeftLocator(int64_t samples) { setLocator(left, samples, TransportEvents::leftLocator); }
    void setRightLocator(int64_t samples) { setLocator(right, samples, TransportEvents::rightLocator); }
    void setLeftLocatorBeats(double beats);
    void setRightLocatorBeats(double beats);
    int64_t getLeftLocator() const { return left.load(std::memory_order_relaxed); }
    int64_t getRightLocator() const { return right.load(std::memory_order_relaxed); }
    double getLeftLocatorBeats() const { return leftBeats; }
    double getRightLocatorBeats() const { return rightBeats; }

    void play();
    void stop();
    // The record button: arms or disarms while stopped, starts or ends a take while playing.
    void toggleRecording();
    void rewind();
    void setLooping(bool on);
    void setPunchEnabled(bool on);
    void setFreezing(bool on) { freezing.store(on, std::memory_order_relaxed); }
    bool isPlaying() const { return playing.load(std::memory_order_relaxed); }
    bool isRecording() const { return recording.load(std::memory_order_relaxed); }
    bool isLooping() const { return looping.load(std::memory_order_relaxed); }
    bool isPunchEnabled() const { return punch.load(std::memory_order_relaxed); }
    bool isFreezing() const { return freezing.load(std::memory_order_relaxed); }
    int64_t getRecordStart() const { return recordStart; }
    int64_t getRecordEnd() const { return recordEnd; }

    // A count that is not a multiple of 4 is rounded up to the next one.
    void setPreRoll(int64_t samples);
    bool isPreRolling() const { return preRollRemaining.load(std::memory_order_relaxed) != 0; }
    int64_t getPreRollElapsed() const;

    // Adds a listener once; false for null or one already added.
    bool addListener(TransportListener* listener);
    void removeListener(TransportListener* listener);
    // Calls the listeners from the last added to the first; one removed meanwhile is not called, and none
    // is called twice.
    void sendTransportEvent(const juce::Identifier& event);

    // JUCE's play head: what the nodes read of the position, tempo and state.
    juce::Optional<PositionInfo> getPosition() const override;

    // Once per block, after the graph rendered it: pre-roll, punch, loop and end of length, a pending rewind,
    // then clears the scratch buffer. Allocates nothing.
    void advance(juce::AudioBuffer<float>& scratch, int samples);
    void advanceByBuffer(juce::AudioBuffer<float>& scratch) { advance(scratch, scratch.getNumSamples()); }

private:
    void setLocator(std::atomic<int64_t>& locator, int64_t samples, const juce::Identifier& event);
    void startRecordingOnNodes();
    void stopRecordingOnNodes();
    // Ends a take on the nodes unless the punch-out already did.
    void endTake();
    void jumpTo(int64_t samples);
    // True while the block is part of the pre-roll, which stops the position until its last block.
    bool countPreRoll(int samples);
    void advancePlaying(int samples);

    TransportRecorder* nodes;
    double rate = 44100.0;
    uint32_t block = 512;
    std::atomic<int64_t> position{0};
    int64_t samplesPerBeat = 0;
    std::atomic<int64_t> left{0};
    std::atomic<int64_t> right{1000000000};
    double leftBeats = -1.0;
    double rightBeats = -1.0;
    float tempo = 120.0f;
    int timeSignatureValue = 10;
    double length = 3600.0;
    int64_t recordStart = 0;
    int64_t recordEnd = 0;
    std::atomic<int64_t> preRollRemaining{0};
    std::atomic<int64_t> preRollTotal{0};
    std::atomic<bool> punch{false}, freezing{false}, playing{false}, looping{false}, recording{false},
        rewindPending{false};
    juce::Array<TransportListener*> listeners;
    int walkIndex = -1; // the listener being called, while events are sent
};

} // namespace QN::DAW
