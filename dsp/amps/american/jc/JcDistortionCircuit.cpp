/*
 * Runs a small state-space circuit with a diode pair at its one port, one sample at a time. The
 * design step turns the control value into matrix entries, discretises them and then adapts the
 * diode table to the result, so the table and the circuit belong to the same drive and rate. The
 * output is a weighted sum of the three states plus a direct share of the input.
 */
#include "dsp/amps/american/jc/JcDistortionCircuit.h"

#include "dsp/blocks/filters/DiodeCurrent.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The port current enters state 0 through a small capacitance.
constexpr float portCurrentGain = -1e10f;
} // namespace

void JcDistortionCircuit::prepare(int points, float range)
{
    circuit.allocate();
    diodes.release();
    diodes.allocateUniform(points, -range, range);
    TK::fillAntiparallelDiodeCurve(diodes, 0, 0.0f, 0.0f);
    // A control or rate set before the allocation was just stored by design, so it is applied now
    // that the circuit can take it.
    if (rate > 0.0f) design(drive, rate);
}

void JcDistortionCircuit::release()
{
    circuit.release();
    diodes.release();
}

void JcDistortionCircuit::design(float x, float fs)
{
    drive = x;
    rate = fs;
    if (!circuit.isReady() || fs <= 0.0f) return;
    // For x = 0.5, a is about 0.812 and c about -0.437. Over x from 0 to 1, c runs from -1.146 to
    // -0.273 and does not reach 0, so the divisions by it hold.
    const float a = std::pow(x, 0.30103f);
    const float c = 0.8729441f * a - 1.1455487f;
    const float p = 1.0227572f - 0.97774917f * a;
    const float q = 1.2012502f - 0.83246607f * a;
    const float rows[3][3] = {{91920.67f * p, 74740.58f, 39506.332f * p},
                              {-27.948559f, 87.29441f, -12.011934f},
                              {3.5340822f * q, -1.2011935f, 10.446221f * (1.1534873f - 0.86693627f * a)}};
    const float input[3] = {279039.16f * (0.8645164f * a - 1.1567161f), -7.243921f, -0.38289875f * p};
    for (int r = 0; r < 3; ++r)
    {
        for (int k = 0; k < 3; ++k)
            circuit.a(r, k) = rows[r][k] / c;
        circuit.Bu[r] = input[r] / c;
        circuit.Bi[r] = r == 0 ? portCurrentGain : 0.0f;
        // The port voltage is state 0 alone, the same state the port current feeds.
        circuit.Cp[r] = r == 0 ? 1.0f : 0.0f;
    }
    circuit.Du[0] = 0.0f;
    circuit.E[0] = 0.0f;
    outputRow[0] = 0.34990913f * q / c;
    outputRow[1] = -0.11893004f / c;
    outputRow[2] = 0.56571096f * (0.8840358f * a - 1.1311759f) / c;
    direct = -0.037910767f * p / c;
    if (circuit.discretize(fs)) diodes.applySeriesResistance(circuit.R[0]);
}

void JcDistortionCircuit::reset()
{
    if (circuit.isReady()) circuit.resetState();
}

void JcDistortionCircuit::process(float* samples, int n)
{
    const auto current = [this](float v) { return diodes.lookup(v); };
    for (int i = 0; i < n; ++i)
    {
        const float e = samples[i];
        circuit.step(e, current);
        const float* x = circuit.x;
        const float y = outputRow[0] * x[0] + outputRow[1] * x[1] + outputRow[2] * x[2] + direct * e;
        // A non-finite state would feed back into the following samples, so the state is dropped
        // and this sample is silent.
        if (std::isfinite(y))
            samples[i] = y;
        else
        {
            circuit.resetState();
            samples[i] = 0.0f;
        }
    }
}

} // namespace QN::ZRB::FX::VN3
