#include "dsp/amps/framework/FlexiPreAmpStage.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/MatchedDesign.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

void scaleBlock(float* samples, int n, float g)
{
    for (int i = 0; i < n; ++i)
        samples[i] *= g;
}

void designSection(TK::BiquadSectionD& section, double p0, double p1, double p2, double q0, double q1,
                   double q2, float fs)
{
    double b[3], a[2];
    TK::designMatchedSecondOrderD(b, a, p0, p1, p2, q0, q1, q2, fs);
    section.setCoefficients(b, a);
}

template <int Sections>
FlexiPreAmpStage<Sections>::FlexiPreAmpStage(float initialGain, float inputTrimDb, float outputTrimDb)
    : gain(initialGain), inputGain(TK::dbToGain(inputTrimDb)), outputGain(TK::dbToGain(outputTrimDb))
{
    for (auto& s : sections)
        s.init();
    TK::halfbandStateInit(upState);
    TK::halfbandStateInit(downState);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::release()
{
    ready = false;
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setMaxBlockSize(int frames)
{
    maxBlockSize = frames;
}

template <int Sections>
void FlexiPreAmpStage<Sections>::reset()
{
    for (auto& s : sections)
        s.clearState();
    TK::halfbandStateInit(upState);
    TK::halfbandStateInit(downState);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setOversampling(bool on)
{
    oversampling = on;
    if (on)
    {
        TK::halfbandStateInit(upState);
        TK::halfbandStateInit(downState);
    }
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setInputGainDb(float dB)
{
    inputGain = TK::dbToGain(dB);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setOutputGainDb(float dB)
{
    outputGain = TK::dbToGain(dB);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::takeInput(const float* input, float* out, int n, float g)
{
    for (int i = 0; i < n; ++i)
    {
        const float x = input[i];
        out[i] = g * (x > -inputLimit ? (x < inputLimit ? x : inputLimit) : (x < 0.0f ? -inputLimit : 0.0f));
    }
}

// Runs the sections in cascade one sample at a time, on copies kept for the block: each section's
// recursion waits only on its own previous sample, so the sections' chains overlap, where running one
// section over the whole block after the other waits on every chain in turn. Each section's arithmetic
// and the rounding to float between sections are those of TK::FilterSection::process.
template <int Sections>
void FlexiPreAmpStage<Sections>::runSections(int first, int last, float* out, int n)
{
    if constexpr (Sections > 0)
    {
        const auto begin = sections.begin() + first, end = sections.begin() + last + 1;
        std::array<TK::BiquadSectionD, Sections> run;
        const auto runEnd = std::copy(begin, end, run.begin());
        for (int i = 0; i < n; ++i)
        {
            float x = out[i];
            for (auto s = run.begin(); s != runEnd; ++s)
            {
                const double in = double(x);
                const double y = s->b[0] * in + s->s[0];
                s->s[0] = s->b[1] * in - s->a[0] * y + s->s[1];
                s->s[1] = s->b[2] * in - s->a[1] * y;
                x = float(y);
            }
            out[i] = x;
        }
        std::copy(run.begin(), runEnd, begin);
    }
}

template class FlexiPreAmpStage<0>;
template class FlexiPreAmpStage<1>;
template class FlexiPreAmpStage<2>;
template class FlexiPreAmpStage<3>;
template class FlexiPreAmpStage<5>;
template class FlexiPreAmpStage<8>;

} // namespace QN::ZRB::FX::VN3
