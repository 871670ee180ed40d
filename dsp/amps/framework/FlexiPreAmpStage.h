#pragma once

#include "dsp/amps/framework/FlexiAmpVN3.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/rate/Halfband.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// What every Flexi preamp stage has: linear sections, a memoryless clipper that
// may run 4x oversampled, input and output trims, and the tone stack its
// assembly attached. Members design their sections and order the steps.
template <int Sections> class FlexiPreAmpStage : public FlexiAmpVN3::PreAmp
{
public:
    void prepare() override { ready = true; }
    void release() override;
    void setMaxBlockSize(int frames) override;
    void reset() override;
    void setOversampling(bool on) override;
    void setInputGainDb(float dB) override;
    void setOutputGainDb(float dB) override;
    // Stores the gain and redesigns the gain-dependent section once a rate is set.
    void setGain(float g) override
    {
        gain = g;
        if (sampleRate > 0.0f) designGainNetwork();
    }

    bool isReady() const { return ready; }
    float currentGain() const { return gain; }

protected:
    FlexiPreAmpStage(float initialGain, float inputTrimDb, float outputTrimDb);

    // Applies a memoryless curve to out[0..n), 4x oversampled when oversampling is on.
    template <typename Curve> void clip(float* out, int n, const Curve& curve)
    {
        clip(out, n, curve, upState, downState);
    }
    // The same with an oversampler state pair of the member's own (a stage with several curves).
    template <typename Curve>
    void clip(float* out, int n, const Curve& curve, TK::HalfbandState& up, TK::HalfbandState& down);

    // The gain-dependent section of a member, where it has one.
    virtual void designGainNetwork() {}
    void runSections(int first, int last, const float* in, float* out, int n);
    void runToneStack(float* out, int n) { toneStack->process(out, n); }

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    bool oversampling = false;
    float gain;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    std::array<TK::BiquadSection, Sections> sections{};
    TK::HalfbandState upState{};
    TK::HalfbandState downState{};
    TK::SampleBuffer work;
};

// y = g x over a block.
void scaleBlock(float* samples, int n, float g);

template <int Sections>
template <typename Curve>
void FlexiPreAmpStage<Sections>::clip(float* out, int n, const Curve& curve, TK::HalfbandState& up,
                                      TK::HalfbandState& down)
{
    if (!oversampling)
    {
        for (int i = 0; i < n; ++i)
            out[i] = curve(out[i]);
        return;
    }
    int count = n;
    float* fast = work.data.get();
    TK::halfbandUpsample4x(up, out, fast, count);
    for (int i = 0; i < count; ++i)
        fast[i] = curve(fast[i]);
    TK::halfbandDownsample4x(down, fast, out, count);
}

extern template class FlexiPreAmpStage<0>;
extern template class FlexiPreAmpStage<1>;
extern template class FlexiPreAmpStage<2>;
extern template class FlexiPreAmpStage<3>;
extern template class FlexiPreAmpStage<5>;
extern template class FlexiPreAmpStage<8>;

} // namespace QN::ZRB::FX::VN3
