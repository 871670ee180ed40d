/*
 * Four preamps on a common base, each a chain of second-order sections, a memoryless clipper and a
 * tone stack. setSampleRate() stores the rate and designs every section, while process() runs the
 * block in place in output after takeInput(). The order differs: two clip ahead of the tone stack,
 * and the other two run the tone stack first and apply inputGain right before the clipper.
 * designSection takes the analogue numerator and then the denominator, each in rising powers of s.
 */
#include "dsp/amps/framework/StaticClipperPreAmps.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/SineKneeCurve.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float plus10Db = 3.1622777f;
constexpr double twoPi = 2.0 * std::numbers::pi;

// (w^2 + g (w/Q) s + s^2) / (w^2 + (w/Q) s + s^2). Not prewarped to its centre: a broad peak near
// fs/2 prewarped there would bend its whole skirt, and the audio band would sound different at
// each rate.
void designPeak(TK::BiquadSectionD& section, double hz, double q, double centreGain, float fs)
{
    const double w = twoPi * hz;
    designSection(section, w * w, w / q * centreGain, 1.0, w * w, w / q, 1.0, fs);
}
} // namespace

namespace MarlowJCM800
{
PreAmp::PreAmp() : FlexiPreAmpStage(0.5f, 11.606994f, 1.0402632f) {}

void PreAmp::designGainNetwork()
{
    // The 0.9 keeps rb from reaching 0 at gain 1. Since ra + rb is fixed, rt stays 1.47e6. At gain
    // 0.5, a is 0.45 and k is 24.3e6, so the response climbs from about 16.5 at DC to 120 a = 54
    // at the top. At gain 0 the whole numerator is 0.
    const float a = 0.9f * gain;
    const float ra = a * 1.0e6f, rb = (1.0f - a) * 1.0e6f, r = 470.0e3f, c1 = 470.0e-12f, c2 = 1.0e-9f;
    const float rt = ra + rb + r;
    const float k = 120.0f * a * ra;
    designSection(sections[0], k, k * (r * c1 + rb * c2), k * r * rb * c1 * c2, rt,
                  ra * rb * c2 + ra * r * c1 + rb * r * c1 + rb * r * c2, ra * rb * r * c1 * c2, sampleRate);
}

void PreAmp::setSampleRate(float fs)
{
    // Has to come before designGainNetwork(), which reads sampleRate and not fs.
    sampleRate = fs;
    designGainNetwork();
    const float k = TK::dbToGain(-3.0f);
    // Zeros at 0 and 30 Hz over poles at 40 and 128 Hz, levelling off at -3 dB.
    designSection(sections[1], 0.0f, k * twoPi * 30.0f, k, 202123.547f, 1055.56775f, 1.0f, fs);
    // Blocks DC, passes about 0.49 (0.01034 / 0.0209) through the lower mids and rises to 1 at the
    // top.
    designSection(sections[2], 0.0f, 0.01034f, 2.2841059e-6f, 1.0f, 0.0209009f, 2.2841059e-6f, fs);
}

void PreAmp::process(const float* input, float* output, int frames)
{
    takeInput(input, output, frames, inputGain);
    runSectionsAndClip(output, frames, SineKneeCurve{0.96f, 0.24f, 0.96f, 0.24f});
    runToneStack(output, frames);
    applyBlockGain(output, frames, outputGain * plus10Db);
}
} // namespace MarlowJCM800

namespace CordaAC30
{
PreAmp::PreAmp() : FlexiPreAmpStage(0.5f, -16.518976f, 17.156982f) {}

void PreAmp::designGainNetwork()
{
    // With no constant term in the numerator the network blocks DC at each setting. At gain 1, rb
    // is 0, the s^2 terms vanish and a one-pole high-pass is left, with a top gain of 500 / 568,
    // about 0.88.
    const float ra = gain * 500.0e3f, rb = (1.0f - gain) * 500.0e3f, c1 = 470.0e-12f, c2 = 100.0e-12f;
    const float rs = ra + 68.0e3f;
    designSection(sections[0], 0.0f, ra * c1, ra * rb * c1 * c2, 1.0f, rs * c1 + rb * c2 + rb * c1,
                  rs * rb * c1 * c2, sampleRate);
}

void PreAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    designGainNetwork();
    // A 50 Hz high-pass with a Q of about 0.7; the 100 is its passband gain.
    designSection(sections[1], 0.0f, 0.0f, 100.0f, 98690.22f, 446.093f, 1.0f, fs);
}

void PreAmp::process(const float* input, float* output, int frames)
{
    takeInput(input, output, frames, 1.0f);
    runSections<0, 1>(output, frames);
    runToneStack(output, frames);
    // Applied after the tone stack, so it sets the drive into the clipper, and the tone controls
    // shape what gets clipped and not the harmonics that clipping adds.
    applyBlockGain(output, frames, inputGain);
    clip(output, frames, SineKneeCurve{1.1f, 0.2f, 1.0f, 0.2f});
    applyBlockGain(output, frames, outputGain);
}
} // namespace CordaAC30

namespace CalderVardenReverb65
{
PreAmp::PreAmp() : FlexiPreAmpStage(0.5f, -26.849792f, 21.886654f) {}

void PreAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    const float ra = gain * 1.0e6f, rb = (1.0f - gain) * 1.0e6f;
    // ra + rb is always 1e6, so the ratio is the gain setting itself: at 0.5 the passband gain is
    // 2.818 * 15 * 0.5, about 21. The corner is at 70 Hz.
    designSection(sections[0], 0.0f, 0.0f, TK::dbToGain(9.0f) * 15.0f * ra / (ra + rb), 193432.828f,
                  624.530151f, 1.0f, fs);
    // The two centre gains are 3 dB and 14 dB as plain factors.
    designPeak(sections[1], 380.0f, 0.7f, 1.41253757f, fs);
    designPeak(sections[2], 20000.0f, 0.2f, 5.01187229f, fs);
}

void PreAmp::setGain(float g)
{
    if (g != gain) gain = g;
}

void PreAmp::setOversampling(bool on)
{
    if (on != oversampling) FlexiPreAmpStage::setOversampling(on);
}

void PreAmp::process(const float* input, float* output, int frames)
{
    takeInput(input, output, frames, 1.0f);
    runSections<0, 2>(output, frames);
    runToneStack(output, frames);
    applyBlockGain(output, frames, inputGain);
    clip(output, frames, SineKneeCurve{0.0f, 1.0f, 0.5f, 1.1f});
    applyBlockGain(output, frames, outputGain);
}
} // namespace CalderVardenReverb65

namespace HaldenTripleXenode
{
PreAmp::PreAmp() : FlexiPreAmpStage(0.67414975f, 0.45814514f, 1.3793087f) {}

namespace
{
// The clipping curve: eight pieces of v = 5011 x, each with its own arithmetic, written once for one value
// and for four (T is float or TK::Float4).
struct ClippingCurve
{
    // The order carries meaning: the four-value operator reaches a piece by subtracting from top
    // or bottom, so each half must stay consecutive, with the piece nearest 0 first.
    enum Piece
    {
        rising,     // 0 < v < 5
        bending,    // 5 <= v < 10
        leaning,    // 10 <= v < 100
        top,        // v >= 100
        falling,    // -7 < v <= 0
        bendingLow, // -10 < v <= -7
        leaningLow, // -100 < v <= -10
        bottom      // v <= -100, and NaN
    };

    template <typename T> [[gnu::always_inline]] static T on(Piece piece, T v)
    {
        const T f = onPiece(piece, v);
        return f * 0.00625f;
    }

    template <typename T> [[gnu::always_inline]] static T onPiece(Piece piece, T v)
    {
        // Each piece starts at the value where its neighbour ends, so a changed coefficient opens
        // a step unless the next constant follows. At v = 5, rising gives 95 + 11.153 - 20.863 =
        // 85.29, the constant of bending.
        switch (piece)
        {
        case rising: return 19.0f * v + 0.446135014f * v * v - 0.166906998f * v * v * v;
        case bending:
        {
            const T u = v - 5.0f;
            return 85.29f + 10.943325f * u - 2.05747008f * u * u + 0.128640994f * u * u * u;
        }
        case leaning: return 104.65f + 0.0166999809f * (v - 10.0f);
        // Adding to T{} spreads the constant over all four lanes when T is a vector.
        case top: return T{} + 106.153f;
        case falling: return -100.0f * (-0.17f * v + 0.021935204f * v * v + 0.00260473765f * v * v * v);
        case bendingLow:
        {
            const T u = -7.0f - v;
            return -100.0f * (1.3714f + 0.0941964313f * u - 0.0327642858f * u * u + 0.00382182538f * u * u * u);
        }
        case leaningLow: return -(146.23f + 0.0887001008f * (-10.0f - v));
        case bottom: break;
        }
        return T{} - 154.213f;
    }

    [[gnu::always_inline]] float operator()(float x) const
    {
        const float v = 5011.0f * x;
        // For example, x = 0.001 gives v = 5.011, on bending, and an output of about 0.534. NaN
        // fails each comparison and ends on bottom, so the output stays finite.
        if (v > 0.0f)
            return on(v < 5.0f ? rising : v < 10.0f ? bending : v < 100.0f ? leaning : top, v);
        return on(v > -7.0f ? falling : v > -10.0f ? bendingLow : v > -100.0f ? leaningLow : bottom, v);
    }

    // Four values on one piece take its arithmetic together, lane for lane the one-value result; values
    // on different pieces take it one at a time. The piece of a lane counts down from top (bottom) by
    // the bounds below it that the value is under (above); a comparison that holds is -1.
    [[gnu::always_inline]] TK::Float4 operator()(TK::Float4 x) const
    {
        const TK::Float4 v = 5011.0f * x;
        // v = 7 is under 100 and 10 but not under 5, so 3 - 1 - 1 = 1, bending. v = -8 gives 7 - 1
        // - 1 = 5, bendingLow.
        const TK::Lanes4 above = int32_t(top) + (v < 100.0f) + (v < 10.0f) + (v < 5.0f);
        const TK::Lanes4 below = int32_t(bottom) + (v > -100.0f) + (v > -10.0f) + (v > -7.0f);
        const TK::Lanes4 piece = v > 0.0f ? above : below;
        if (!TK::anyLane(piece != piece[0]))
            return on(Piece(piece[0]), v);
        return TK::Float4{(*this)(x[0]), (*this)(x[1]), (*this)(x[2]), (*this)(x[3])};
    }
};
} // namespace

float PreAmp::curve(float x)
{
    return ClippingCurve{}(x);
}

TK::Float4 PreAmp::curve(TK::Float4 x)
{
    return ClippingCurve{}(x);
}

void PreAmp::designGainNetwork()
{
    // The 0.001 keeps a above 0 at gain 0. At gain 1, a is about 0.306 and the DC gain about 0.2;
    // the equal s^2 terms take the response to 1 at the top for any setting.
    const float a = std::pow(0.699f * gain + 0.001f, 3.321928f);
    const float s2 = 1.08148324f * a * (1.0f - a);
    designSection(sections[7], 1.0e6f * a, 1081.48328f * a + 999.999939f * a - 999.999939f * a * a, s2,
                  1519444.5f, 1600.92768f + 480.555542f * a - 999.999939f * a * a, s2, sampleRate);
}

void PreAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    designSection(sections[0], 276348.938f, 1068.1416f, 1.0f, 773777.062f, 1759.29199f, 1.0f, fs);
    double b[3], a[2];
    TK::designBiquadPeakD(b, a, 1.0f, 4.0f, 150.0f, 1.0f, fs);
    // These coefficients are already discrete, so they bypass designSection.
    sections[1].setCoefficients(b, a);
    designSection(sections[2], 69087.2344f, 596.902649f, 1.0f, 86852.5234f, 816.814087f, 1.0f, fs);
    designSection(sections[3], 0.0f, 0.0f, 1.0f, 4934.80273f, 188.49556f, 1.0f, fs);
    // This section and the next are the same low-pass, so its response applies twice: unity at DC,
    // poles at 1500 and 2100 Hz, a zero at 3000 Hz.
    designSection(sections[4], 124357024.0f, 6597.34473f, 0.0f, 124357024.0f, 22619.4688f, 1.0f, fs);
    designSection(sections[5], 124357024.0f, 6597.34473f, 0.0f, 124357024.0f, 22619.4688f, 1.0f, fs);
    designSection(sections[6], 4.44132198e9f, 0.0f, 0.0f, 4.44132198e9f, 298451.312f, 1.0f, fs);
    designGainNetwork();
}

void PreAmp::shape(float* samples, int frames)
{
    // Unlike process(), passes no inputGain and leaves out the tone stack and output gain.
    runSectionsAndClip(samples, frames, ClippingCurve{});
}

void PreAmp::process(const float* input, float* output, int frames)
{
    takeInput(input, output, frames, 1.0f);
    runSectionsAndClip(output, frames, ClippingCurve{}, inputGain);
    runToneStack(output, frames);
    applyBlockGain(output, frames, outputGain * plus10Db);
}
} // namespace HaldenTripleXenode

} // namespace QN::ZRB::FX::VN3
