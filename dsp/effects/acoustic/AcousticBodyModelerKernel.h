#pragma once

#include "dsp/blocks/convolution/ConvolutionProcessor.h"
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <memory>
#include <vector>

// Filters an acoustic guitar's pickup signal through a 512-tap response: one of five pickup ("Source")
// responses convolved with one of five body ("Target") responses, both resampled to the running rate,
// the combination cut to 512 samples 8 + 8 stored samples in and scaled to unit level over the guitar's
// band, so that a pair colours the sound without making it louder. Every pair is built at the sample rate,
// so that a knob only picks one; "Wet" crossfades the result with the dry signal.
struct AcousticBodyModelerKernel : EffectKernel
{
    static constexpr int responseCount = 5;
    static constexpr int impulseLength = 512;
    static constexpr int pairs = responseCount * responseCount;

    void prepare();
    void release();
    // Clears the playing pair's convolution.
    void reset();
    // Builds the 25 responses and their convolvers.
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    void setWet(float x) { wet = x; }
    // A newly picked pair starts from rest, as a rebuilt response would.
    void setSource(float k);
    void setTarget(float k);

    // The 512 taps of a source and target pair at the running rate.
    const std::vector<float>& impulse(int source, int target) const
    {
        return impulses[size_t(source * responseCount + target)];
    }
    // A stored response at 44100 Hz.
    static const std::vector<float>& sourceResponse(int index);
    static const std::vector<float>& targetResponse(int index);

private:
    int active() const { return sourceIndex * responseCount + targetIndex; }

    int sourceIndex = 0;
    int targetIndex = 0;
    float wet = 0.5f;
    std::array<std::vector<float>, pairs> impulses;
    std::array<std::unique_ptr<QN::ZRB::TK::Convolver>, pairs> convolvers;
    std::array<std::unique_ptr<QN::ZRB::TK::ConvolutionProcessor>, pairs> processors;
};
