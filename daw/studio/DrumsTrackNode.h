#pragma once

#include "daw/TransportListener.h"
#include "daw/nodes/DawNode.h"
#include "daw/studio/DrumCymbalPlayer.h"
#include "daw/studio/DrumPatternPlayer.h"
#include "daw/studio/DrumsPreviewSource.h"
#include "daw/studio/TrackEq.h"

#include <atomic>

// The drum track: every "MIDICLIP" child names a pattern and, optionally, a pre-fill, a post-fill and a
// cymbal, which the node plays in time with the transport from the drum library. It has no input and six
// outputs: the main pair through the track EQ, then sends 1 and 2 (post-fader and post-mute). The clips follow the project at once
// (undo and redo too); mixer settings arrive as single values read once per block and ramped over it.
class DrumsTrackNode final : public QN::DAW::Nodes::DawNode,
                             private juce::ValueTree::Listener,
                             private QN::DAW::TransportListener
{
public:
    // Item ids of a clip's fills in the pattern player.
    static constexpr int prefillOffset = 100000;
    static constexpr int postfillOffset = 200000;

    DrumsTrackNode(int filterId, QN::DAW::ProjectItem item);
    ~DrumsTrackNode() override;

    const juce::String getName() const override { return "DrumsChannel"; }
    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    void addClip(const QN::DAW::ProjectItem& clip, int clipId) override;
    void removeClip(int clipId) override;
    void updateClip(const QN::DAW::ProjectItem& clip, int clipId) override;
    void setTransport(QN::DAW::Transport* transport) override;
    void setBouncing(bool on) override;
    juce::String getParameterText(const juce::Identifier& key) const override;

    // The pattern preview mixed into the track while no offline render runs; not owned, set before playing.
    void setPreview(DrumsPreviewSource* source);
    const DrumPatternPlayer& getPatternPlayer() const { return patterns; }
    const DrumCymbalPlayer& getCymbalPlayer() const { return cymbals; }
    bool isBouncing() const { return bouncing; }

private:
    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& key) override;
    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int) override;
    void transportEvent(const juce::Identifier& event) override;
    void mixerChanged(const juce::Identifier& key);
    void addFills(const QN::DAW::ProjectItem& clip, int clipId);
    void loadCymbal(const QN::DAW::ProjectItem& clip, int clipId);
    static void ramp(juce::AudioBuffer<float>& buffer, int first, int n, std::atomic<float>& previous,
                     const std::atomic<float>& target);

    juce::ValueTree listened;
    bool bouncing = false;
    DrumsPreviewSource* preview = nullptr;
    double rate = 44100.0;
    DrumPatternPlayer patterns;
    DrumCymbalPlayer cymbals;
    TrackEq eq;
    std::atomic<float> volume{0.0f}, volumePrevious{0.0f};
    std::atomic<float> send1{0.0f}, send1Previous{0.0f};
    std::atomic<float> send2{0.0f}, send2Previous{0.0f};
    std::atomic<int32_t> mute{0}, solo{0}, mutedBySolo{0};
};
