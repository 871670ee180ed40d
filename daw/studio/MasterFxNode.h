#pragma once

#include "daw/studio/StudioTrackNode.h"

// The master: takes the tracks' main mix (inputs 0 and 1) and their two sends (2 to 5) and gives the main
// mix as its stereo output; the send effects and the master's equaliser and compressor are not in it yet.
class MasterFxNode final : public StudioTrackNode
{
public:
    using StudioTrackNode::StudioTrackNode;

    const juce::String getName() const override { return "MasterFxNode"; }
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
};
