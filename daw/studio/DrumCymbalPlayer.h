#pragma once

#include "daw/studio/DrumItemList.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Plays one-shot cymbals aligned to their clips: a cymbal sounds from its clip's start (from the matching
// offset when playback starts inside the clip) until its sample ends or the clip stops being current. A mono
// sample reaches only the first channel. Locking as in the pattern player.
class DrumCymbalPlayer
{
public:
    struct Item : DrumItemPlace
    {
        juce::AudioBuffer<float> sample;
    };

    void addItem(juce::AudioBuffer<float> sample, DrumItemPlace place);
    void removeItemAt(int index);
    void removeItem(int32_t id);
    Item* findItem(int32_t id) const { return items.find(id); }
    int indexOf(const Item* item) const { return items.indexOf(item); }
    int getNumItems() const { return items.size(); }
    void clear();
    void setTransport(QN::DAW::Transport* playHead) { transport = playHead; }
    void render(juce::AudioBuffer<float>& block, int n);
    void transportLocated();

private:
    juce::CriticalSection lock;
    DrumItemList<Item> items;
    QN::DAW::Transport* transport = nullptr;
};
