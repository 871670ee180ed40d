#pragma once

#include "daw/nodes/DawNode.h"
#include "daw/studio/MasterFxParameters.h"
#include "daw/studio/SendEffectMemory.h"
#include "dsp/effects/master/MasterFxProcessor.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// The studio's master bus: the tracks' main mix (inputs 0 and 1) plus the returns of two send effects fed by
// the send buses (2 and 3, 4 and 5), then the master equaliser and compressor, as its stereo output. Every
// setting is a property of the node's item. The message thread turns a changed property into its engine
// value and marks it; the audio thread applies the marked values before its next block, so a block never
// runs on a unit being reconfigured and neither side waits for the other.
class MasterFxNode final : public QN::DAW::Nodes::DawNode, private juce::ValueTree::Listener
{
public:
    MasterFxNode(int filterId, QN::DAW::ProjectItem item);
    ~MasterFxNode() override;

    const juce::String getName() const override { return "MasterFXChannel"; }
    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    juce::String getParameterText(const juce::Identifier& key) const override;
    float getParameterDefault(const juce::Identifier& key) const override;

    // The smoothed compressor gain for the gain-reduction meter; 1 is no reduction (any thread).
    float getCompressorGain() const { return compressorGain.load(std::memory_order_relaxed); }
    // Announces every master key on the item, which applies them all.
    void resendMasterProperties();

private:
    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& key) override;
    void ensureSendItems();
    void publish(int index, float engineValue);
    void selectEffect(int send, float engineValue);
    void recallSendParameters(int send);
    void applyPending();
    void apply(int index, float value);
    void applyBand(int index, float value);

    // JUCE keeps listeners per tree object, so the node listens through a tree of its own.
    juce::ValueTree listened;
    MasterFxProcessor fx;
    juce::AudioBuffer<float> work;
    std::vector<SendEffectMemory> memories;
    std::array<std::atomic<float>, MasterFxParameters::count> pending{};
    std::atomic<uint32_t> dirty{0};
    std::atomic<float> compressorGain{1.0f};
};
