#pragma once

#include "daw/nodes/DawNode.h"

namespace QN::DAW::Nodes
{

// The device side's audio or MIDI input or output as a node of the project: it passes its block (and its
// MIDI) through unchanged. The audio kinds take their channel counts from the item ("numInputChannels" and
// "numOutputChannels" when both are present, else "numChannels" or 1 for both); the MIDI kinds take
// "numChannels" (or 1) inputs and outputs. The audio output keeps a copy of each block for offline renders.
class DeviceNode final : public DawNode
{
public:
    enum class Kind
    {
        audioInput,
        audioOutput,
        midiInput,
        midiOutput
    };

    DeviceNode(Kind kind, int filterId, ProjectItem item) : DawNode(filterId, std::move(item)), kind(kind) {}

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    bool acceptsMidi() const override { return isMidi(); }
    bool producesMidi() const override { return isMidi(); }

private:
    bool isMidi() const { return kind == Kind::midiInput || kind == Kind::midiOutput; }

    Kind kind;
};

} // namespace QN::DAW::Nodes
