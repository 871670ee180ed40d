#pragma once

#include "daw/studio/DrumItemList.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Plays beat-sliced drum patterns at the transport's tempo: each hit of a pattern's MIDI sequence cuts a
// slice out of its recording that starts at the beat where the hit falls now, so a tempo change needs no
// stretching (faster tempos overlap the hits, slower ones leave silence after them). The recordings are
// held decoded in memory. Edits take the lock on the message thread; a block tries the lock and, while an
// edit holds it, adds nothing, so the audio thread never waits.
class DrumPatternPlayer
{
public:
    struct Slice
    {
        double beat;   // from the item's start
        int64_t first; // the slice's samples of the recording: [first, end)
        int64_t end;
    };
    struct Item : DrumItemPlace
    {
        juce::AudioBuffer<float> recording;
        std::vector<Slice> slices;
    };

    // Slices the recording at the sequence's note-ons (times in beats of the sequence's own tempo; the first
    // hit moved to 0) and adds it. The recording plays at the project's rate as it is.
    void addItem(juce::AudioBuffer<float> recording, double recordingRate,
                 const juce::MidiMessageSequence& hits, DrumItemPlace place);
    void removeItemAt(int index);
    void removeItem(int32_t id);
    Item* findItem(int32_t id) const { return items.find(id); }
    int indexOf(const Item* item) const { return items.indexOf(item); }
    int getNumItems() const { return items.size(); }
    // Changes an item's beats under the lock and restores the start order; false for an unknown id.
    bool movePlace(int32_t id, float startBeat, float endBeat, float activeFrom, float activeTo);
    void setTransport(QN::DAW::Transport* playHead) { transport = playHead; }
    // Adds the block's pattern audio (audio thread).
    void render(juce::AudioBuffer<float>& block, int n);
    // The current item after a locate.
    void transportLocated();

    static std::vector<Slice> sliceHits(const juce::MidiMessageSequence& hits, double sampleRate,
                                        int64_t length);

private:
    int nextItemIndex() const;
    bool boundaryInBlock(int n) const;
    int64_t samplesToBoundary() const;
    void renderPlaying(juce::AudioBuffer<float>& block, int n);
    void renderItem(const Item& item, juce::AudioBuffer<float>& block, int o0, int m0, int64_t from) const;

    juce::CriticalSection lock;
    DrumItemList<Item> items;
    QN::DAW::Transport* transport = nullptr;
};

// Adds `m` samples of the recording from `first` (silence past `end`) into the block from `at`, each channel
// into the same channel of the block; with `spreadMono` a mono recording reaches both sides.
void addDrumSamples(const juce::AudioBuffer<float>& recording, int64_t first, int64_t end, int m,
                    juce::AudioBuffer<float>& block, int at, bool spreadMono);
