#pragma once

#include "daw/studio/DrumItemList.h"

#include <juce_audio_basics/juce_audio_basics.h>

// One hit of a pattern: the part of the recording from its note-on to the next.
struct DrumHitSlice
{
    double beat;   // from the item's start
    int64_t first; // the slice's samples of the recording: [first, end)
    int64_t end;
};

// A pattern, pre-fill or post-fill on the project's beats, with its recording and slices.
struct DrumPatternItem : DrumItemPlace
{
    juce::AudioBuffer<float> recording;
    std::vector<DrumHitSlice> slices;
};

// Plays beat-sliced drum patterns at the transport's tempo: each hit of a pattern's MIDI sequence cuts a
// slice out of its recording that starts at the beat where the hit falls now, so a tempo change needs no
// stretching (faster tempos overlap the hits, slower ones leave silence after them). The recordings are
// held decoded in memory. While an edit holds the lock a block adds nothing, so the audio thread never
// waits.
class DrumPatternPlayer : public DrumPlayerItems<DrumPatternItem>
{
public:
    using Slice = DrumHitSlice;
    using Item = DrumPatternItem;

    // Slices the recording at the sequence's note-ons (times in beats of the sequence's own tempo; the first
    // hit moved to 0) and adds it. The recording plays at the project's rate as it is.
    void addItem(juce::AudioBuffer<float> recording, double recordingRate,
                 const juce::MidiMessageSequence& hits, DrumItemPlace place);
    // Changes an item's beats under the lock and restores the start order; false for an unknown id.
    bool movePlace(int32_t id, float startBeat, float endBeat, float activeFrom, float activeTo);
    // Adds the block's pattern audio (audio thread).
    void render(juce::AudioBuffer<float>& block, int n);

    static std::vector<Slice> sliceHits(const juce::MidiMessageSequence& hits, double sampleRate,
                                        int64_t length);

private:
    int nextItemIndex() const;
    bool boundaryInBlock(int n) const;
    int64_t samplesToBoundary() const;
    void renderPlaying(juce::AudioBuffer<float>& block, int n);
    void renderItem(const Item& item, juce::AudioBuffer<float>& block, int o0, int m0, int64_t from) const;
};

// Adds `m` samples of the recording from `first` (silence past `end`) into the block from `at`, each channel
// into the same channel of the block; with `spreadMono` a mono recording reaches both sides.
void addDrumSamples(const juce::AudioBuffer<float>& recording, int64_t first, int64_t end, int m,
                    juce::AudioBuffer<float>& block, int at, bool spreadMono);
