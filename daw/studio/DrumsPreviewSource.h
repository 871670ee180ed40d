#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// What the drum track mixes in of the drum screen's pattern preview: the preview follows the track's rate and
// the transport's tempo and adds its sound to the track's block on the audio thread.
class DrumsPreviewSource
{
public:
    virtual ~DrumsPreviewSource() = default;
    virtual void setSampleRate(double sampleRate) = 0;
    virtual void setBpm(float bpm) = 0;
    // Adds to channels 0 and 1 (audio thread; never waits).
    virtual void renderNextBlock(juce::AudioBuffer<float>& block, int n) = 0;
};
