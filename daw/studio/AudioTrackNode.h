#pragma once

#include "daw/DawIdentifiers.h"
#include "daw/TransportListener.h"
#include "daw/audio/SequenceSource.h"
#include "daw/studio/StudioTrackNode.h"
#include "daw/studio/TakeRecorder.h"
#include "daw/studio/TrackEq.h"
#include "dsp/engine/DspBridgeDawProcessWrapper.h"

#include <atomic>
#include <vector>

// An audio track: records its input channel as takes while armed and the transport records, plays its clips
// (or, frozen, its frozen render), runs the live rig when its rig button is on, and mixes: mute and solo,
// a three-band EQ, volume, two post-fader sends and a constant-power pan, every gain ramped over one block.
// Its settings and clips live in its project item, which it follows. Outputs: 0-1 the track, 2-3 send 1, 4-5
// send 2.
class AudioTrackNode final : public StudioTrackNode,
                             public QN::DAW::TransportListener,
                             private juce::ValueTree::Listener,
                             private juce::Timer
{
public:
    AudioTrackNode(int filterId, QN::DAW::ProjectItem item, DspBridgeDawProcessWrapper* rig);
    ~AudioTrackNode() override;

    const juce::String getName() const override { return "AudioTrackNode"; }
    bool acceptsMidi() const override { return true; }
    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    // The mixer's texts of the track's volume, pan, sends and EQ.
    juce::String getParameterText(const juce::Identifier& key) const override;

    void addClip(const QN::DAW::ProjectItem& clip, int clipId) override;
    void removeClip(int clipId) override;
    void updateClip(const QN::DAW::ProjectItem& clip, int clipId) override;
    void addFrozenClip(const QN::DAW::ProjectItem& clip);
    void removeFrozenClips();
    // Takes are prepared ahead, while the track is armed, in the project's "Audio" folder and drained on
    // this thread.
    void setRecorderThread(juce::TimeSliceThread& thread) override;
    // Starts the prepared take when the track is armed; safe on the audio thread.
    void startRecording(juce::TimeSliceThread&) override;
    void stopRecording() override;
    const juce::File& getRecordedFile() const override { return recordedFile; }
    // What the last take lost to a failed write (ok when nothing).
    const juce::Result& getTakeResult() const { return takeResult; }
    // Closes the last take and puts it on the track at the transport's record start, inside a "Clip Record"
    // transaction; then prepares the next take.
    void finishRecording();
    void setTransport(QN::DAW::Transport* transport) override;
    void setBouncing(bool on) override;
    // Takes the live rig (not owned; may be null) and reads the track's settings from its item again.
    void setProcessWrapper(DspBridgeDawProcessWrapper* wrapper);
    // Renders without phase inversion and mixer (freeze and export renders).
    void setBypassMixer(bool on);
    void transportEvent(const juce::Identifier& event) override;

private:
    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& key) override;
    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int) override;
    // Finishes a take that the transport stopped, unless a pre-roll still counts down.
    void timerCallback() override;
    void addToSequence(QN::DAW::Audio::SequenceSource& sequence, const QN::DAW::ProjectItem& clip,
                       int clipId);
    void readTrackProperty(const juce::Identifier& key);
    void prepareTake();
    void resendTrackProperties();
    void setSequencesPosition(juce::int64 position);
    bool inputMuted() const;
    void playClips(juce::AudioBuffer<float>& buffer, int n, bool inputHidden);
    void runRig(juce::AudioBuffer<float>& buffer, int n);
    void mix(juce::AudioBuffer<float>& buffer, int n);
    void runLooper(juce::AudioBuffer<float>& buffer, int n, bool inputHidden, bool phaseInverted);
    bool outsidePunch() const;

    DspBridgeDawProcessWrapper* rig;
    // The item's tree, held so that the node's listener stays on it.
    juce::ValueTree watched;
    QN::DAW::Audio::SequenceSource clipSequence;
    QN::DAW::Audio::SequenceSource frozenSequence;
    juce::AudioBuffer<float> clipBuffer{2, 512};
    std::vector<float> input, rigOutLeft, rigOutRight, looperLeft, looperRight;
    juce::File recordedFile;
    TrackEq eq;
    TakeRecorder recorder;
    juce::TimeSliceThread* recorderThread = nullptr;
    juce::Result takeResult = juce::Result::ok();
    std::atomic<bool> takeStopped{false};
    bool bouncing = false;
    bool bypassMixer = false;

    std::atomic<float> volumeTarget{0.0f}, panTarget{0.5f}, aux1Target{0.0f}, aux2Target{0.0f};
    float volumePrevious = 0.0f, panPrevious = 0.5f, aux1Previous = 0.0f, aux2Previous = 0.0f;
    std::atomic<int> mute{0}, solo{0}, mutedBySolo{0}, armed{0}, fxState{0}, monitor{0},
        monitorDuringPlayback{0}, invertPhase{0}, inputChannel{0}, isRealTime{0};
};
