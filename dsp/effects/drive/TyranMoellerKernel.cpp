/*
 * Both paths start from the same high-passed sample, and process weights and sums them before one
 * shared output gain. The knob setters store their values and redesign just the filters that
 * depend on them, while setSampleRate redesigns every filter from the stored values. Gain shapes
 * the drive filter and the clean path's bass bump, and tone shapes the filter after the clipper
 * and the clean path's mid peak, so one knob moves both paths.
 */
#include "dsp/effects/drive/TyranMoellerKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
// As an exponent this bends a knob to a tenth at its middle: 0.5 becomes 0.1, while 0 and 1 stay
// put.
constexpr float log2Of10 = 3.321928f;
// The reciprocal of log2Of10, hence the opposite bend: 0.1 becomes 0.5 and 0.5 about 0.81.
constexpr float log10Of2 = 0.30103f;
constexpr float twentyHz = 125.66371f; // rad/s
// Both poles at 20 Hz.
constexpr AnalogPrototype<2> inputFilterPrototype{{0.0f, 0.0f, 1.0f}, {15791.368f, 251.32742f, 1.0f}};
// +7 dB below about 300 Hz.
constexpr AnalogPrototype<1> voiceFilterPrototype{{4230.507f, 1.0f}, {1889.698f, 1.0f}};
const AnalogPrototype<1> wetHighpassPrototype{{0.0f, dbToGain(-1.0f)}, {twentyHz, 1.0f}};
// Unity at DC, +7 dB above about 30 Hz.
const AnalogPrototype<1> cleanShelfPrototype{{dbToGain(7.0f) * 83.98658f, dbToGain(7.0f)},
                                             {188.02252f, 1.0f}};
constexpr AnalogPrototype<1> cleanHighpassPrototype{{0.0f, 1.0f}, {twentyHz, 1.0f}};
constexpr float blendScale = 1.1f;

// A very broad peak of about dB at hz, unity at DC and far above: num (d, d/(w Q), 1/w^2) over
// den (d, 1/(d w Q), 1/w^2) with d = 10^(dB/40) and w the prewarped centre.
void designBroadPeak(BiquadSection& section, float hz, float dB, float q, float fs)
{
    // At the centre the ratio is ((d - 1) + j d/Q) / ((d - 1) + j/(d Q)), which nears d^2 for a
    // small Q; 9.5 dB at Q 0.16667 gives about 9.3 dB.
    const float w = 2.0f * std::numbers::pi_v<float> * prewarpFrequency(hz, fs);
    const float d = std::pow(10.0f, dB / 40.0f);
    const float square = 1.0f / (w * w);
    const AnalogPrototype<2> peak{{d, d / (w * q), square}, {d, 1.0f / (d * w * q), square}};
    peak.designInto(section, fs);
}
} // namespace

void TyranMoellerKernel::reset()
{
    for (BiquadSection* section : {&inputFilter, &gainFilter, &toneFilter, &bassBump, &midPeak})
        section->clearState();
    for (FirstOrderSection* section : {&voiceFilter, &wetHighpass, &cleanShelf, &cleanHighpass})
        section->clearState();
}

void TyranMoellerKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    inputFilterPrototype.designInto(inputFilter, hz);
    voiceFilterPrototype.designInto(voiceFilter, hz);
    wetHighpassPrototype.designInto(wetHighpass, hz);
    cleanShelfPrototype.designInto(cleanShelf, hz);
    cleanHighpassPrototype.designInto(cleanHighpass, hz);
    designGainFilter();
    designToneFilter();
    designBassBump();
    designMidPeak();
}

void TyranMoellerKernel::setGain(float x)
{
    if (!storeIfChanged(gain, x)) return;
    designGainFilter();
    designBassBump();
}

void TyranMoellerKernel::setTone(float x)
{
    if (!storeIfChanged(tone, x)) return;
    designToneFilter();
    designMidPeak();
}

// The bass bump takes both its height and its Q from the voice. The shelf is not ticked while the
// voice is off, so without the clearing it would resume from old signal.
void TyranMoellerKernel::setVoice(float v)
{
    voice = v != 0.0f;
    designBassBump();
    voiceFilter.clearState();
}

void TyranMoellerKernel::setBoost(float x)
{
    boostGain = dbToGain(15.0f * x);
}

// A boost of 12 g dB whose band moves with the gain; the polynomials in g in double precision.
void TyranMoellerKernel::designGainFilter()
{
    // The constant terms make the DC gain exactly b: gain 0.5 gives g = 0.1 and 1.2 dB, gain 1
    // gives 12 dB. For gain 0..1 the denominator terms stay positive, which keeps the analog poles
    // stable.
    const double g = std::pow(gain, log2Of10);
    const double b = std::pow(10.0, 12.0 * g / 20.0);
    const double c = std::pow(10.0, 0.2 * g);
    const double f = c * (0.8946068965 + 0.1491011494 * g - 0.2982022988 * g * g);
    const double num1 = c * c * (0.005613191566 - 0.002806595783 * g) * b;
    const double den1 = (4.74603699e-6 * c - 0.0002229358274) * g + 7.119055485e-6 * c + 0.0004458716548;
    const AnalogPrototype<2> stage{{float(f * b), float(num1), 0.0f}, {float(f), float(den1), 3.5481338e-9f}};
    stage.designInto(gainFilter, sampleRate);
}

// Darker at tone 0, brighter at tone 1.
void TyranMoellerKernel::designToneFilter()
{
    // DC gain stays at 10/11, about -0.8 dB; the ratio of the s terms rises from 0.22/2.242 at
    // tone 0 to 1.22/1.242 at tone 1.
    const float t = std::pow(tone, log10Of2);
    const AnalogPrototype<2> filter{
        {10000.0f, -22.0f * t * t + 23.0f * t + 0.22f, 0.0f},
        {11000.0f, -24.2f * t * t + 23.2f * t + 2.242f, -0.0022f * t * t + 0.0022f * t + 2.2e-5f}};
    filter.designInto(toneFilter, sampleRate);
}

void TyranMoellerKernel::designBassBump()
{
    // At gain 0.5, g is 0.1 and the bump is 1.75 dB, or 2.75 dB with the voice on; it does not
    // vanish at gain 0.
    const float g = std::pow(gain, log2Of10);
    const float dB = voice ? 7.5f * g + 2.0f : 4.5f * g + 1.3f;
    designBroadPeak(bassBump, 100.0f, dB, voice ? 0.16667f : 0.1f, sampleRate);
}

void TyranMoellerKernel::designMidPeak()
{
    // At tone 0 the peak is 0 dB, so numerator and denominator coincide and the section is flat.
    designBroadPeak(midPeak, 850.0f, 4.0f * std::pow(tone, log10Of2), 0.72f, sampleRate);
}

VANTOR_LATENCY_BOUND void TyranMoellerKernel::process(const float* in, float* out, int n)
{
    // The shares add up to 1: mix 0 is all clean, mix 1 gives about 0.91 driven and 0.09 clean.
    const float wetShare = mix / blendScale, cleanShare = (blendScale - mix) / blendScale;
    const float gainOut = level * (boostActive ? boostGain : 1.0f) * outputGain;
    const bool voiced = voice;
    // The sections passed at the end must keep the order of the lambda's parameters; swapping two
    // of the same type would still compile.
    onSectionCopies(
        [&](BiquadSection& input, BiquadSection& drive, FirstOrderSection& voicing, BiquadSection& toneStage,
            FirstOrderSection& wetLow, FirstOrderSection& shelf, FirstOrderSection& cleanLow,
            BiquadSection& bass, BiquadSection& mid)
        {
            for (int i = 0; i < n; ++i)
            {
                const float x = input.tick(in[i] * inputGain);
                float wet = drive.tick(x);
                if (voiced) wet = voicing.tick(wet);
                wet = wetLow.tick(toneStage.tick(std::clamp(wet, -1.0f, 1.0f)));
                const float dry = mid.tick(bass.tick(cleanLow.tick(shelf.tick(x))));
                out[i] = (wet * wetShare + dry * cleanShare) * gainOut;
            }
        },
        inputFilter, gainFilter, voiceFilter, toneFilter, wetHighpass, cleanShelf, cleanHighpass, bassBump,
        midPeak);
}
