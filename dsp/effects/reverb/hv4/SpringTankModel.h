#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/effects/reverb/hv4/FeedbackCombLine.h"

#include <array>
#include <cstdint>

namespace QN::ZRB::FX::HV4::Effects
{

// The tank of the spring reverb: a fixed band-pass and a +8 dB peak at 700 Hz, then four parallel
// feedback combs whose sum is the wet signal. Each comb decays by 60 dB in the decay time.
class SpringTankModel
{
public:
    SpringTankModel();

    // Designs the filters for the rate and sets the comb lengths (which clears them).
    void setSampleRate(float rate);
    void setBlockSize(int frames);
    void setDecayTime(float seconds);
    void updateLengths();
    void reset();
    // in and out are distinct; n is at most the block size.
    void process(const float* in, float* out, int n);

    // Read by the tests.
    const FeedbackCombLine& comb(int k) const { return combs[size_t(k)]; }
    const TK::BiquadSection& bandPass() const { return bandPassSection; }
    const TK::BiquadSection& peak() const { return peakSection; }

private:
    void updateGains();

    float sampleRate = 44100.0f;
    int32_t blockSize = 64;
    TK::SampleBuffer blockBuffer;
    TK::BiquadSection bandPassSection{};
    TK::BiquadSection peakSection{};
    float decaySeconds = 2.6f;
    std::array<FeedbackCombLine, 4> combs;
};

} // namespace QN::ZRB::FX::HV4::Effects
