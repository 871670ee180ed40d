#pragma once

#include "dsp/amps/framework/FlexiAmpVN3.h"
#include "dsp/blocks/filters/BiquadPairCascade.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// What every Flexi preamp stage has: linear sections, a memoryless clipper that
// may run 4x oversampled, input and output trims, and the tone stack its
// assembly attached. Members design their sections and order the steps. The
// second-order sections run in double precision: some have poles of a few Hz,
// which single precision cannot place inside the unit circle at high rates.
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

    // Copies the stage input to out times g, every member's first step. NaN is
    // taken as silence and magnitudes are limited to inputLimit, so that no
    // broken or absurd sample leaves a non-finite or long-ringing state in the
    // sections before the clipper.
    static void takeInput(const float* input, float* out, int n, float g);
    static constexpr float inputLimit = 1000.0f; // 60 dB above full scale

    // The gain-dependent section of a member, where it has one.
    virtual void designGainNetwork() {}
    // Sections First..Last in place.
    template <int First, int Last> void runSections(float* out, int n)
    {
        cascade<First, Last>(out, n, [](float x) { return x; });
    }
    // Every section, then the gain and the curve as applyBlockGain and clip apply them, in one pass: the
    // same result as runSections over all of them followed by applyBlockGain and clip.
    template <typename Curve>
    void runSectionsAndClip(float* out, int n, const Curve& curve, float gain = 1.0f);
    void runToneStack(float* out, int n) { toneStack->process(out, n); }

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    bool oversampling = false;
    float gain;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    std::array<TK::BiquadSectionD, Sections> sections{};
    TK::HalfbandState upState{};
    TK::HalfbandState downState{};

private:
    // Sections First..Last in place as a wavefront of section pairs (see TK::BiquadPairCascade), each
    // result then through after.
    template <int First, int Last, typename After> void cascade(float* out, int n, const After& after)
    {
        static_assert(0 <= First && First <= Last && Last < Sections);
        constexpr int count = Last - First + 1;
        TK::BiquadPairCascade<(count + 1) / 2>::run(sections.data() + First, count, out, n, after);
    }
};

// Maps the analog section (p0 + p1 s + p2 s^2) / (q0 + q1 s + q2 s^2) into a
// stage section so that it sounds the same at every sample rate (see
// designMatchedSecondOrderD).
void designSection(TK::BiquadSectionD& section, double p0, double p1, double p2, double q0, double q1,
                   double q2, float fs);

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
    TK::halfbandOversample4x(up, down, out, n, curve);
}

template <int Sections>
template <typename Curve>
void FlexiPreAmpStage<Sections>::runSectionsAndClip(float* out, int n, const Curve& curve, float gain)
{
    constexpr int last = Sections - 1;
    if (!oversampling)
    {
        cascade<0, last>(out, n, [&](float x) { return curve(x * gain); });
        return;
    }
    TK::HalfbandOversampler4x oversampler(upState, downState);
    // Inlined into the cascade's loop, so that the oversampler's states and the curve's numbers stay in
    // registers rather than going through memory at every sample.
    cascade<0, last>(out, n, [&](float x) __attribute__((always_inline)) { return oversampler.apply(x * gain, curve); });
    oversampler.store(upState, downState);
}

extern template class FlexiPreAmpStage<0>;
extern template class FlexiPreAmpStage<1>;
extern template class FlexiPreAmpStage<2>;
extern template class FlexiPreAmpStage<3>;
extern template class FlexiPreAmpStage<5>;
extern template class FlexiPreAmpStage<8>;

} // namespace QN::ZRB::FX::VN3
