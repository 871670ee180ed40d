/*
 * Sizes the device nodes from their project item and lets blocks pass untouched. prepareToPlay
 * fixes the channel counts and, for the audio output alone, allocates the tap buffer that
 * processBlock fills.
 */
#include "daw/nodes/DeviceNode.h"

#include "daw/DawIdentifiers.h"
#include "daw/nodes/ChannelCounts.h"

namespace QN::DAW::Nodes
{

const juce::String DeviceNode::getName() const
{
    switch (kind)
    {
    case Kind::audioInput: return "AudioInput";
    case Kind::audioOutput: return "AudioOutput";
    case Kind::midiInput: return "MidiInput";
    case Kind::midiOutput: return "MidiOutput";
    }
    return {};
}

void DeviceNode::prepareToPlay(double sampleRate, int blockSize)
{
    const auto& item = getItem();
    const int shared = channelCountOf(item, IDs::numChannels, 1);
    // The separate counts count only as a pair: with "numInputChannels" 2, no "numOutputChannels"
    // and "numChannels" 4, the node gets 4 in and 4 out.
    const bool bothCounts = !isMidi() && item.hasProperty(IDs::numInputChannels) && item.hasProperty(IDs::numOutputChannels);
    const int inputs = bothCounts ? channelCountOf(item, IDs::numInputChannels, 0) : shared;
    const int outputs = bothCounts ? channelCountOf(item, IDs::numOutputChannels, 0) : shared;
    setPlayConfigDetails(inputs, outputs, sampleRate, blockSize);
    if (kind == Kind::audioOutput) allocateTapBuffer(outputs, blockSize);
}

void DeviceNode::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The copy happens only for blocks as long as the blockSize given to prepareToPlay.
    if (kind == Kind::audioOutput) copyToTapBuffer(buffer);
}

} // namespace QN::DAW::Nodes
