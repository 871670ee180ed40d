/*
 * Runs a block of samples through the power-amp half of a head. Input gain and the presence peak
 * write into out, the push-pull stage then works on out with work as its scratch buffer, and the
 * output high-pass and gain finish there.
 */
#include "dsp/amps/high-gain/skyharbor/SkyHarborPowerAmp.h"

#include "dsp/amps/high-gain/skyharbor/SkyHarborSections.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float outputHighpassRadians = 94.24778f; // 15 Hz
} // namespace

// law is a reference into numbers, so the Numbers passed here must outlive this object.
SkyHarborPowerAmp::SkyHarborPowerAmp(const Numbers& numbers) : law(numbers.presence), power(numbers.stage)
{
    presence.init();
    outputHighpass.init();
}

void SkyHarborPowerAmp::design(float fs, float stageRate)
{
    SkyHarborSections::highpass(outputHighpass, outputHighpassRadians, fs);
    power.design(stageRate);
}

// H(s) = (1 + c/(q w) s + s^2/w^2) / (1 + 1/(c q w) s + s^2/w^2), c = 10^(dB/40): a peak of dB at w.
void SkyHarborPowerAmp::designPresence(float p, float fs)
{
    const float w =
        2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(law.baseHz + law.hzPerUnit * p, fs);
    // At w the response is c squared, so 6 dB gives c = 1.41 and a gain of 2.0; at 0 dB c is 1 and
    // the section passes the signal unchanged.
    const float c = std::pow(10.0f, law.peakDb * std::pow(p, law.peakPower) / 40.0f);
    const float q = law.q0 + law.qPerUnit * p;
    const float s2 = 1.0f / (w * w);
    TK::bilinearSecondOrder(presence.b, presence.a, 1.0f, c / (q * w), s2, 1.0f, 1.0f / (c * q * w), s2, fs);
}

void SkyHarborPowerAmp::clear()
{
    presence.clearState();
    outputHighpass.clearState();
    power.clearConverters();
    power.restart();
}

void SkyHarborPowerAmp::process(const float* in, float* out, int n, bool oversampled, float* work)
{
    TK::GainStep input{inputGain}, level{outputGain};
    TK::processInSeries(in, out, n, input, presence);
    power.process(out, work, n, oversampled);
    TK::processInSeries(out, out, n, outputHighpass, level);
}

} // namespace QN::ZRB::FX::VN3
