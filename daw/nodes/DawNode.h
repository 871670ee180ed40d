#pragma once

#include "daw/ProjectItem.h"
#include "dsp/blocks/units/LevelMeter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace QN::DAW
{
class Transport;
}

namespace QN::DAW::Nodes
{

// The most audio channels a node takes or gives; counts read from a project are limited to it.
constexpr int maxNodeChannels = 64;

// A node of the engine's graph: a processor that knows its project item and id, hears of clips, recording,
// offline rendering and the transport, meters its output and can keep a copy of its last block.
class DawNode : public juce::AudioPluginInstance
{
public:
    DawNode(int filterId, ProjectItem item);

    int getFilterId() const { return filterId; }
    const ProjectItem& getItem() const { return item; }
    Transport* getTransport() const { return transport; }

    const juce::String getInputChannelName(int channel) const override;
    const juce::String getOutputChannelName(int channel) const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
    void fillInPluginDescription(juce::PluginDescription& description) const override;

    // The published output level (any thread).
    virtual float getLevel() const { return level.load(std::memory_order_relaxed); }
    virtual void addClip(const ProjectItem&, int) {}
    virtual void removeClip(int) {}
    virtual void updateClip(const ProjectItem&, int) {}
    // The thread that drains the node's takes to disk (message thread, before recording).
    virtual void setRecorderThread(juce::TimeSliceThread&) {}
    virtual void startRecording(juce::TimeSliceThread&) {}
    virtual void stopRecording() {}
    virtual const juce::File& getRecordedFile() const;
    virtual void setGraph(juce::AudioProcessorGraph&) {}
    virtual void setTransport(Transport* playHead) { transport = playHead; }
    virtual void setBouncing(bool) {}
    virtual juce::String getParameterText(const juce::Identifier&) const { return {}; }
    virtual float getParameterDefault(const juce::Identifier&) const { return 1.0f; }

    void prepareMeter(int blockSize, double sampleRate);
    void setMeterGain(float gain) { meter.gain = gain; }
    // Two seconds at the node's sample rate.
    void setClipHoldFromSampleRate();
    // Applies the meter's gain to channels 0 and 1 in place, publishes their peak and holds the clip light
    // for each sample whose two magnitudes sum to 2 or more. A buffer of one channel meters that channel.
    void meterBlock(juce::AudioBuffer<float>& buffer);
    // Meters one channel as both sides: it clips at a magnitude of 1.
    void meterChannel(juce::AudioBuffer<float>& buffer, int channel, int samples);
    bool isClipping() const { return clipHoldCounter > 0; }
    int getClipHoldCounter() const { return clipHoldCounter; }
    // Channel 1 becomes channel 0 negated; nothing for fewer than two channels.
    static void mirrorInvertedChannel(juce::AudioBuffer<float>& buffer);
    void allocateTapBuffer(int channels, int samples);
    // Copies a block of the tap buffer's length into it; any other length is not copied.
    void copyToTapBuffer(const juce::AudioBuffer<float>& buffer);
    const juce::AudioBuffer<float>* getTapBuffer() const { return tapBuffer.get(); }

protected:
    juce::CriticalSection lock;

private:
    int filterId;
    ProjectItem item;
    Transport* transport = nullptr;
    std::unique_ptr<juce::AudioBuffer<float>> tapBuffer;
    QN::ZRB::TK::LevelMeter meter;
    std::atomic<float> level{0.0f};
    int clipHoldCounter = 0;
    int clipHoldLength = 0;
};

} // namespace QN::DAW::Nodes
