#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace QN::DAW::Audio
{

// Where a clip plays: timeline and file positions in samples, its gain and fades.
struct ClipPlacement
{
    juce::int64 playStartSample = 0;
    juce::int64 waveStartSample = 0;
    juce::int64 waveEndSample = 0; // exclusive
    juce::int64 totalLength = 0;   // the file's length as the clip stores it
    int clipId = 0;
    float amplitude = 1.0f;
    juce::int64 fadeInSample = 0;  // the fade-in's length from the clip's first played sample
    juce::int64 fadeOutSample = 0; // the fade-out's offset from the clip's first played sample
};

// One clip of a sequence: its placement and the whole of its file's audio, decoded when it was added so that
// rendering never reads a file.
struct SequenceItem
{
    ClipPlacement clip;
    juce::AudioBuffer<float> audio;

    juce::int64 length() const { return clip.waveEndSample - clip.waveStartSample; }
    juce::int64 timelineEnd() const { return clip.playStartSample + length(); }
    bool covers(juce::int64 position) const
    {
        return clip.playStartSample <= position && position < timelineEnd();
    }
    // The clip's gain at a timeline position: its amplitude, rising over the fade-in and falling over the
    // fade-out; where the two overlap the fade-in rules.
    float gainAt(juce::int64 position) const;
};

// Plays the audio clips of one track along the timeline: the clip under the read position, trimmed to its
// play range and shaped by its gain, and silence where no clip lies. Where clips overlap, the one that starts
// first plays to its end. The message thread changes the clips; the audio thread renders, and renders a
// silent block when a change holds the clips at that moment.
class SequenceSource final : public juce::PositionableAudioSource
{
public:
    // Decodes the reader's audio into a new item placed after every item that starts at or before it; a null
    // reader adds nothing.
    void addItem(std::unique_ptr<juce::AudioFormatReader> reader, const ClipPlacement& clip);
    // An index out of range is ignored.
    void removeItem(int index);
    void clear();
    int getNumItems() const { return int(items.size()); }
    int indexOfItem(const SequenceItem* item) const;
    SequenceItem* findItemByClipId(int clipId) const;
    // Held while the caller changes the fields of an item it found.
    const juce::CriticalSection& getLock() const { return lock; }

    void prepareToPlay(int samplesPerBlockExpected, double rate) override;
    void releaseResources() override;
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& info) override;
    void setNextReadPosition(juce::int64 position) override { readPosition = position; }
    juce::int64 getNextReadPosition() const override { return readPosition; }
    // The last item's start plus its whole file's length; 0 when empty.
    juce::int64 getTotalLength() const override;
    bool isLooping() const override { return looping; }
    void setLooping(bool shouldLoop) override { looping = shouldLoop; }
    double getSampleRate() const { return sampleRate; }

private:
    const SequenceItem* itemAt(juce::int64 position) const;
    // Samples from the position to the next item of non-zero file length that starts at or after it, or -1.
    juce::int64 samplesToNextItem(juce::int64 position) const;
    void render(juce::AudioBuffer<float>* buffer, int start, int samples);

    std::vector<std::unique_ptr<SequenceItem>> items;
    juce::CriticalSection lock;
    double sampleRate = 0.0;
    juce::int64 readPosition = 0;
    bool looping = false;
};

} // namespace QN::DAW::Audio
