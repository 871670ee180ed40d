#pragma once

#include "daw/studio/DrumItemList.h"

#include <juce_audio_basics/juce_audio_basics.h>

// A cymbal on its clip's beats, with the whole sample.
struct DrumCymbalItem : DrumItemPlace
{
    juce::AudioBuffer<float> sample;
};

// Plays one-shot cymbals aligned to their clips: a cymbal sounds from its clip's start (from the matching
// offset when playback starts inside the clip) until its sample ends or the clip stops being current. A mono
// sample reaches only the first channel. Locking as in the pattern player.
class DrumCymbalPlayer : public DrumPlayerItems<DrumCymbalItem>
{
public:
    using Item = DrumCymbalItem;

    void addItem(juce::AudioBuffer<float> sample, DrumItemPlace place);
    void render(juce::AudioBuffer<float>& block, int n);
};
