#pragma once

#include "daw/studio/StudioTrackNode.h"

// The drum track: silent until its patterns play.
class DrumsTrackNode final : public StudioTrackNode
{
public:
    using StudioTrackNode::StudioTrackNode;

    const juce::String getName() const override { return "DrumsTrackNode"; }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
};
