#pragma once

#include "platform/base/LockFreeRing.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

namespace QN::DAW
{

// Runs one processor (the engine's graph) from an audio device's callback or from a caller that has no device:
// it can be given a format directly, and it hands the processor a buffer of max(inputs, outputs) channels over
// the device's outputs (and a buffer of its own for inputs beyond them), the inputs copied in. The audio path
// allocates nothing and never waits: a block that meets a format change (or a processor busy being prepared)
// is silent. MIDI arrives through a lock-free queue and is handed over at the start of the next block.
class CustomAudioProcessorPlayer : public juce::AudioIODeviceCallback, public juce::MidiInputCallback
{
public:
    // The most device channels a format may have: JUCE's buffers refer to that many without allocating.
    static constexpr int maxChannels = 32;

    CustomAudioProcessorPlayer();
    ~CustomAudioProcessorPlayer() override;

    // Prepares a new processor for the format (outside the lock), swaps it in and releases the old one.
    void setProcessor(juce::AudioProcessor* processor);
    juce::AudioProcessor* getCurrentProcessor() const { return processor; }
    void setFormat(int blockSize, int inputs, int outputs, double sampleRate);
    double getSampleRate() const { return rate; }
    int getBlockSize() const { return block; }

    // One block (audio thread); inputs and outputs may be the same channels.
    void process(const float* const* inputs, int inputCount, float* const* outputs, int outputCount, int samples);

    void audioDeviceIOCallbackWithContext(const float* const* inputs, int inputCount, float* const* outputs,
                                          int outputCount, int samples,
                                          const juce::AudioIODeviceCallbackContext&) override
    {
        process(inputs, inputCount, outputs, outputCount, samples);
    }
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override;

private:
    struct ShortMessage
    {
        std::array<juce::uint8, 3> bytes{};
        int size = 0;
    };
    static constexpr int midiQueueSize = 128;

    static void silence(float* const* outputs, int outputCount, int samples);
    void takeMidi();
    bool buildChannels(const float* const* inputs, int inputCount, float* const* outputs, int outputCount, int samples);

    juce::AudioProcessor* processor = nullptr;
    juce::CriticalSection lock;
    double rate = 0.0;
    int block = 0;
    int inputChannels = 0;
    int outputChannels = 0;
    bool prepared = false;
    std::vector<float*> channels;
    juce::AudioBuffer<float> temporary{1, 1};
    juce::MidiBuffer incomingMidi;
    Platform::LockFreeRing<ShortMessage> midiQueue{midiQueueSize};
};

} // namespace QN::DAW
