/*
 * Turns a resistor and capacitor network into a digital biquad and switches between it and a flat
 * attenuation. prepare stores the setting and setSampleRate then computes the analogue response
 * and its bilinear version, so they must be called in that order. The switch leaves the
 * coefficients alone.
 */
#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

// Nodal analysis of S and M with the bridge R3 + C2, solved for the output over the source voltage.
UltraLowResponse ultraLowResponse(const UltraLowCircuit& k)
{
    const double g1 = 1.0 / k.r1, g2 = 1.0 / k.r2, g6 = 1.0 / k.r6;
    const double gl = 1.0 / k.r4 + 1.0 / k.r5;
    // R3 stays a resistance because it may be 0, which has no finite conductance.
    const double r3 = k.r3, c1 = k.c1, c2 = k.c2;
    const double p = g6 + g1, q = g2 + gl;
    // Dividing each coefficient by d0 makes the denominator start at 1. At DC only the resistors
    // count: for kvlclUltraLow n0 is 1 / (1 + 509769.5 * 1.303e-6), about 0.60.
    const double d0 = g1 * g6 * q + g2 * gl * p;
    return {g6 * g1 * g2 / d0, g6 * c2 * (g1 * g2 * r3 + g1 + g2) / d0, g6 * c1 * c2 / d0,
            (c1 * p * q + c2 * (d0 * r3 + (g1 + g2) * (g6 + gl))) / d0, c1 * c2 * (p * q * r3 + p + q) / d0};
}

void UltraLowSwitchFilter::prepare(const UltraLowSetting& setting)
{
    circuit = setting.circuit;
    networkGain = setting.onGain;
    attenuation = TK::dbToGain(setting.offDb);
    ready = true;
}

void UltraLowSwitchFilter::setSampleRate(float fs)
{
    sampleRate = fs;
    redesign();
}

void UltraLowSwitchFilter::setEnabled(bool on)
{
    enabled = on;
    if (!on && ready) filter.clearState();
}

void UltraLowSwitchFilter::redesign()
{
    if (!ready || sampleRate == 0.0f) return;
    const UltraLowResponse h = ultraLowResponse(circuit);
    const double g = networkGain;
    double b[3], a[2];
    TK::bilinearSecondOrderD(b, a, g * h.n0, g * h.n1, g * h.n2, 1.0, h.d1, h.d2, sampleRate);
    filter.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
}

void UltraLowSwitchFilter::process(float* buffer, int n)
{
    if (enabled)
        filter.process(buffer, buffer, n);
    else
        TK::multiplyBy(buffer, attenuation, n);
}

} // namespace QN::ZRB::FX::VN3
