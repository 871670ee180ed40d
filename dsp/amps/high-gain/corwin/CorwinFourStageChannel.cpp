/*
 * Designs and runs one four-stage amplifier channel, with the sections' states held here and the
 * curves passed in by the caller. The Gain knob shapes two sections around the first curve; the
 * remaining curves alternate with fixed filters, one of them picked by the drive mode, and the
 * tone network comes last. design() sets every filter for a rate, while designGainNetwork() and
 * designToneStack() redo only what their knobs move. allocate() has to come before design(), or
 * the tone network is left undesigned.
 */
#include "dsp/amps/high-gain/corwin/CorwinFourStageChannel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/high-gain/corwin/CorwinToneNetworks.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// This is log2(10), so a knob raised to it gives 0.1 at 0.5 and 0.01 at 0.25, while 0 and 1 stay
// where they are.
constexpr float logTaper = 3.321928f;
constexpr double logTaperD = 3.3219281;

// A second-order analog section, in ascending powers of s, mapped into a section at fs.
void setSecondOrder(TK::BiquadSection& section, float p0, float p1, float p2, float q0, float q1, float q2,
                    float fs)
{
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, p0, p1, p2, q0, q1, q2, fs);
    section.setCoefficients(b, a);
}

void setSecondOrder(TK::BiquadSectionD& section, double p0, double p1, double p2, double q0, double q1,
                    double q2, float fs)
{
    double b[3], a[2];
    TK::bilinearSecondOrderD(b, a, p0, p1, p2, q0, q1, q2, fs);
    section.setCoefficients(b, a);
}

// Zeros and poles in Hz: g (s + 2 pi z1)(s + 2 pi z2)(s + 2 pi z3) / ((s + 2 pi p1)...).
void setThirdOrder(TK::ThirdOrderSection& section, std::array<float, 3> z, std::array<float, 3> p, float g,
                   float fs)
{
    float b[4], a[3];
    TK::designPoleZeroThirdOrder(b, a, z[0], z[1], z[2], p[0], p[1], p[2], g, fs);
    section.setCoefficients(b, a);
}
} // namespace

CorwinFourStageChannel::CorwinFourStageChannel()
{
    clearState();
}

void CorwinFourStageChannel::design(float fs)
{
    // In ascending powers the gain at DC is p0 / q0: 19502620 / 19510580, about 0.9996, here, and
    // about 0.438 for coupling2.
    setSecondOrder(coupling1, 19502620.0f, 42905.29f, 0.0f, 19510580.0f, 16237.693f, 1.0f, fs);
    // The zero at 0 Hz, which the other mode filters and the interstage have too, removes the
    // constant offset an asymmetric curve leaves. The filters of all three modes are designed
    // whichever is selected, so that a switch needs no design.
    setThirdOrder(mode0, {0.0f, 413.31412f, 1915.8724f}, {120.83686f, 446.65817f, 1503.4023f}, 4.881499f, fs);
    setThirdOrder(mode1, {0.0f, 1421.0262f, 1915.8724f}, {5.1637678f, 1336.8496f, 2148.1768f}, 2.3904238f,
                  fs);
    float b[5], a[4];
    TK::designPoleZeroFourthOrder(b, a, 0.0f, 434.09372f, 739.00885f, 1915.8724f, 77.503708f, 378.06064f,
                                  1372.2234f, 2203.9329f, 1.2023792f, fs);
    mode2.setCoefficients(b, a);
    setSecondOrder(coupling2, 2146800.25f, 10304.63f, 0.0f, 4898272.5f, 12444.69f, 1.0f, fs);
    setThirdOrder(interstage, {0.0f, 411.89166f, 3145.9995f}, {70.83374f, 599.0907f, 2717.1443f}, 0.5785677f,
                  fs);
    setSecondOrder(coupling3, 432713.75f, 44742.598f, 0.0f, 432936.25f, 19788.8f, 1.0f, fs);
    designGainNetwork(fs);
    designToneStack(fs);
}

// Section A hardly moves with the Gain; section B, behind the first stage, carries its level.
void CorwinFourStageChannel::designGainNetwork(float fs)
{
    // Both arguments are float, so the power is taken in single precision and only then widened.
    // At Gain 0.5, g is 0.1 and g2 0.01.
    const double g = std::pow(gain, logTaper), g2 = g * g;
    constexpr double k = -0.771763484;
    setSecondOrder(gainA, k * (g2 - 1.044465468 * g - 1.044465468),
                   k * (0.000814 * g2 - 0.0008501948912 * g - 0.0005055212867),
                   k * (1.5972e-7 * g2 - 1.668220246e-7 * g), 1.0 + g - 0.8782773719 * g2,
                   0.0002490295097 + 0.0005790295097 * g - 0.0005193845455 * g2,
                   8.21797382e-8 * g - 7.57524942e-8 * g2, fs);
    // The numerator is g alone: at Gain 0 the section passes nothing on, and the s squared terms
    // of both sections vanish.
    setSecondOrder(gainB, 0.0, 0.00108910891 * g, 0.0, 1.0 + g - 0.5 * g2,
                   0.001202376238 + 0.001532376238 * g - 0.001316188119 * g2,
                   3.967841584e-7 * g - 3.798920792e-7 * g2, fs);
}

void CorwinFourStageChannel::designToneStack(float fs)
{
    if (!toneStack.isReady()) return;
    // The limits are written back into the knobs, so bassValue() gives 0.001 after a design with
    // the Bass at 0.
    bass = std::clamp(bass, 0.001f, 0.999f);
    mid = std::clamp(mid, 0.0f, 0.999f);
    // The floor is met at a Presence of 0.25, where the taper gives 0.01; lower settings design
    // the same network.
    const double p = std::clamp(std::pow(double(presence), logTaperD), 0.01, 1.0);
    discretizeInto(toneStack, corwinFourStageToneNetwork({bass, mid, treble, p, volume, eqx}), fs);
}

void CorwinFourStageChannel::clearState()
{
    gainA.clearState();
    gainB.clearState();
    for (TK::BiquadSection* s : {&coupling1, &coupling2, &coupling3})
        s->clearState();
    // The idle modes' filters are cleared too, as each keeps the state of the last block it ran
    // in.
    for (TK::ThirdOrderSection* s : {&mode0, &mode1, &interstage})
        s->clearState();
    mode2.clearState();
}

void CorwinFourStageChannel::process(CorwinFourStageCurves& curves, float* samples, int n, bool oversampled)
{
    // The curve has no state and runs at the base rate, so it can sit between the two gain
    // sections in a single pass.
    CorwinCurveStep first{&curves.first};
    TK::processInSeries(samples, samples, n, gainA, first, gainB, coupling1);
    curves.second.processFourAtOnce(samples, n, oversampled);
    // coupling2 follows in each branch and so keeps its state through a mode switch. Values other
    // than 0 and 1 take mode2.
    if (driveMode == 0)
        TK::processInSeries(samples, samples, n, mode0, coupling2);
    else if (driveMode == 1)
        TK::processInSeries(samples, samples, n, mode1, coupling2);
    else
        TK::processInSeries(samples, samples, n, mode2, coupling2);
    curves.third.processFourAtOnce(samples, n, oversampled);
    TK::processInSeries(samples, samples, n, interstage, coupling3);
    curves.fourth.processFourAtOnce(samples, n, oversampled);
    runToneNetwork(toneStack, samples, n);
}

} // namespace QN::ZRB::FX::VN3
