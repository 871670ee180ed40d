#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/reverb/AllpassDelay.h"
#include "dsp/effects/common/EffectKernel.h"

// A small stereo reverb: each channel runs through a 150 Hz high-pass, four Schroeder all-pass stages of
// 100 ms down to 38 ms (other lengths on the right, for width) and a tone low-pass, and is mixed with the
// dry input by an equal-power law. The stages share one gain set from a decay time; their own
// recirculation is the whole tail. Blocks longer than the block size are run in pieces of it.
struct StereoAllpassDiffuser : EffectKernel
{
    static constexpr int stageCount = 4;

    float wetGain = 1.0f;
    float dryGain = 0.0f;
    float tone = 0.25f; // the tone value cubed: the low-pass at 6500 Hz until set
    float allpassGain = 0.8f;
    QN::ZRB::TK::AllpassDelay stages[stageCount][2]; // [stage][left, right]
    QN::ZRB::TK::BiquadSection inputHighpass[2];
    QN::ZRB::TK::BiquadSection outputLowpass[2];
    QN::ZRB::TK::SampleBuffer workBuffers[2];

    // Sizes the stages for the stored rate (one slot each before a rate is known).
    void prepare();
    void release();
    void reset();
    // Sizes the stages and designs the filters; the contents and the filter states are kept.
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);

    // Two inputs to two outputs.
    void process(const float* const* in, float* const* out, int n);
    // One input, high-passed once, feeding both chains. Output 1 is written before output 0, so out[0]
    // may be in.
    void processMonoToStereo(const float* in, float* const* out, int n);
    // One input through the left chain alone; in may equal out.
    void processLeft(const float* in, float* out, int n);

    // Equal-power mix: wet sqrt(x), dry sqrt(1 - x).
    void setMix(float x);
    // Low-pass at 2000 + 18000·x³ Hz.
    void setTone(float x);
    // The stage gain at which one pass through the longest left stage per `seconds` falls by 60 dB.
    void setDecayTime(float seconds);

private:
    int pieceSize() const;
    void designLowpasses();
    void sizeStages();
    // Work buffer c through the stages of channel c, the wet gain and the channel's low-pass.
    void runChain(int c, int n);
    void mixDry(const float* in, int c, float* out, int n) const;
};
