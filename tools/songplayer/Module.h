#pragma once

#include "dsp/blocks/audiofile/StereoBufferPair.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// The voice canceller: splits each channel at 260 Hz with a fourth-order low-pass, keeps the lows in
// their channels and replaces the highs by their side signal, so that whatever is identical in both
// channels above the bass range (typically the voice) cancels.
class Module
{
public:
    Module();

    void markPrepared() { prepared = true; }
    // Designs the split for the rate; the filter states stay.
    void setSampleRate(float rate);
    void setMaxBlockSize(int frames) { maxBlockSize = frames; }
    // n frames from in to out (they may be the same).
    void process(LAF::StereoBufferPair in, LAF::StereoBufferPair out, int n);

    static constexpr float splitHz = 260.0f;

private:
    bool prepared = false;
    float sampleRate = 44100.0f;
    int maxBlockSize = 0;
    float midGain = 0.0f;
    float sideGain = 1.0f;
    // Left stage 1, right stage 1, left stage 2, right stage 2.
    std::array<BiquadSection, 4> sections;
};

} // namespace QN::ZRB::TK
