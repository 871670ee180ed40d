/*
 * Makes the octave-up fuzz in three passes over out, so that the rectified signal needs no buffer
 * of its own.
 */
#include "dsp/effects/pitch/OctaviaKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr float offset = 0.05f; // subtracted before rectifying: silence rectifies to this
}

void OctaviaKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    designOnePoleHighpass(highpass.b, highpass.a, 1.0f, 20.0f, hz);
    reset();
}

void OctaviaKernel::reset()
{
    highpass.settle(offset);
}

void OctaviaKernel::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = std::fabs(driveGain * in[i] - offset);
    highpass.process(out, out, n);
    // After the high-pass, a sample of 0.3 is cut to 0.05 while -0.3 passes unchanged.
    for (int i = 0; i < n; ++i)
        out[i] = level * std::clamp(out[i], -1.0f, 0.05f);
}
