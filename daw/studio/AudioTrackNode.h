#pragma once

#include "daw/studio/StudioTrackNode.h"
#include "dsp/engine/DspBridgeDawProcessWrapper.h"

#include <vector>

// An audio track. The track that records through the live rig ("isRealTime") runs its input channel
// ("preferredInputChannel") through the rig: tuner, demo player, the eight sections, looper, into its stereo
// output; the other tracks give silence until clips play on them. The sends (outputs 2 to 5) are silent.
class AudioTrackNode final : public StudioTrackNode
{
public:
    AudioTrackNode(int filterId, QN::DAW::ProjectItem item, DspBridgeDawProcessWrapper* rig);

    const juce::String getName() const override { return "AudioTrackNode"; }
    // Takes the MIDI input node's messages (nothing plays them yet).
    bool acceptsMidi() const override { return true; }
    void prepareToPlay(double sampleRate, int blockSize) override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;

private:
    DspBridgeDawProcessWrapper* rig;
    bool realTime = false;
    int inputChannel = 0;
    std::vector<float> input;
};
