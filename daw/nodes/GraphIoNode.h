#pragma once

#include "daw/nodes/DawNode.h"

namespace QN::DAW::Nodes
{

// The graph's own audio or MIDI input or output as a node: it holds JUCE's graph I/O processor of that kind
// and gives it the graph. Audio input and both MIDI kinds give as many outputs as the graph has inputs; the
// audio output takes as many inputs as the graph has outputs.
class GraphIoNode final : public DawNode
{
public:
    using Kind = juce::AudioProcessorGraph::AudioGraphIOProcessor::IODeviceType;

    GraphIoNode(Kind kind, int filterId, ProjectItem item) : DawNode(filterId, std::move(item)), io(kind) {}

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override { io.releaseResources(); }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override { io.processBlock(buffer, midi); }
    double getTailLengthSeconds() const override { return io.getTailLengthSeconds(); }
    bool acceptsMidi() const override { return io.acceptsMidi(); }
    bool producesMidi() const override { return io.producesMidi(); }
    void fillInPluginDescription(juce::PluginDescription& description) const override
    {
        io.fillInPluginDescription(description);
    }
    void setGraph(juce::AudioProcessorGraph& graph) override;
    int getGraphChannels() const { return channels; }

private:
    juce::AudioProcessorGraph::AudioGraphIOProcessor io;
    int channels = 0;
};

} // namespace QN::DAW::Nodes
