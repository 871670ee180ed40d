#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/DelayLine.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The reverb of the one-slot acoustic amp: the input through a band-pass at 2.12 kHz (Q 0.386) and a
// +8 dB peak at 700 Hz, then into two parallel feedback combs of 29.7 and 33 ms (four with 41.1 and
// 43.7 ms) that decay by 60 dB in 2.6 s; their sum at amount * level / 16 is added to the dry signal.
// At amount or level 0 it plays the dry signal and its lines are cleared.
class CombReverb
{
public:
    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // in may equal out; n at most the largest block.
    void process(const float* in, float* out, int n);

    void setAmount(float x);
    void setDryLevel(float x) { dryGain = x; }
    void setLevel(float x);
    void setAllCombs(bool on);

    float wet() const { return wetGain; }
    // A comb: y[k] = x[k] + g y[k - d - 1] for the delay d its line is set to.
    struct FeedbackComb
    {
        TK::DelayLine line;
        float z = 0.0f;
        float g = 0.0f;

        void process(const float* in, float* out, int n);
        void clear();
    };
    const FeedbackComb& comb(int i) const { return combs[size_t(i)]; }

    static constexpr std::array<float, 4> combSeconds = {0.0297f, 0.033f, 0.0411f, 0.0437f};

private:
    float amount = 0.0f;
    float wetGain = 0.0f;
    float level = 1.0f;
    float dryGain = 1.0f;
    bool allCombs = false;
    TK::SampleBuffer filtered, sumBuffer, combBuffer;
    TK::BiquadSection bandPass, peak;
    std::array<FeedbackComb, 4> combs;
};

} // namespace QN::ZRB::FX::VN3
