/*
 * Supplies the common groundwork of the preamp stages: section design, gain trims, clearing of
 * filter and half-band state, and conditioning of the input block. The trims are converted from
 * decibels when set, so the stored gains are linear factors. Clearing leaves gains and the
 * oversampling choice as they were.
 */
#include "dsp/amps/framework/FlexiPreAmpStage.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/MatchedDesign.h"

namespace QN::ZRB::FX::VN3
{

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
    // Only the flag drops here; filter and half-band states stay until reset() clears them.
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
    // Every call with on set restarts both half-band filters, even if oversampling was already on;
    // switching off leaves their state alone.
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

// Four samples at a time, then the rest one at a time, with the same arithmetic in every lane.
template <int Sections>
void FlexiPreAmpStage<Sections>::takeInput(const float* input, float* out, int n, float g)
{
    // NaN fails both x > -inputLimit and x < 0, so it becomes 0 and cannot lodge in recursive
    // filter state. Limiting precedes the gain, so the output may reach g * inputLimit.
    const auto limited = [](auto x)
    { return x > -inputLimit ? (x < inputLimit ? x : inputLimit) : (x < 0.0f ? -inputLimit : 0.0f); };
    int i = 0;
    // With n = 10, this loop covers 0 to 7 and the next one 8 and 9.
    for (; i + 4 <= n; i += 4)
        TK::storeFloat4(out + i, g * limited(TK::loadFloat4(input + i)));
    for (; i < n; ++i)
        out[i] = g * limited(input[i]);
}

// The member bodies live in this source file, so a stage with another section count needs its own
// line here to link.
template class FlexiPreAmpStage<0>;
template class FlexiPreAmpStage<1>;
template class FlexiPreAmpStage<2>;
template class FlexiPreAmpStage<3>;
template class FlexiPreAmpStage<5>;
template class FlexiPreAmpStage<8>;

} // namespace QN::ZRB::FX::VN3
