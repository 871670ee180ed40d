/*
 * Wraps one of the graph's own input or output processors as a node. setGraph stores the channel
 * count that prepareToPlay then declares, so it has to be called first.
 */
#include "daw/nodes/GraphIoNode.h"

namespace QN::DAW::Nodes
{

const juce::String GraphIoNode::getName() const
{
    switch (io.getType())
    {
    case Kind::audioInputNode: return "Audio Input";
    case Kind::audioOutputNode: return "Audio Output";
    case Kind::midiInputNode: return "Midi Input";
    case Kind::midiOutputNode: return "Midi Output";
    }
    return {};
}

void GraphIoNode::prepareToPlay(double sampleRate, int blockSize)
{
    io.prepareToPlay(sampleRate, blockSize);
    const bool takes = io.getType() == Kind::audioOutputNode;
    // The audio output node is a sink, with inputs and no outputs; the audio input node is the
    // reverse.
    setPlayConfigDetails(takes ? channels : 0, takes ? 0 : channels, sampleRate, blockSize);
}

void GraphIoNode::setGraph(juce::AudioProcessorGraph& graph)
{
    const bool output = io.getType() == Kind::audioOutputNode;
    // A graph with 2 inputs and 6 outputs gives the audio output node 6 channels and the audio
    // input node 2.
    channels = std::min(output ? graph.getTotalNumOutputChannels() : graph.getTotalNumInputChannels(), maxNodeChannels);
    io.setParentGraph(&graph);
}

} // namespace QN::DAW::Nodes
