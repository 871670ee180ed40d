/*
 * Runs a mono compressor core in place on the output buffer, after copying the input there when
 * the two differ. The compression setting drives both the core's amount and, with the output
 * level, a single make-up gain in dB.
 */
#include "dsp/effects/dynamics/AcousticCompressorKernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

void AcousticCompressorKernel::prepare()
{
    core.activate();
    core.setAttack(5.0f);
    core.setRelease(100.0f);
    core.threshold = dbToGain(-30.0f);
    markPrepared();
}

void AcousticCompressorKernel::release()
{
    core.deactivate();
    markReleased();
}

void AcousticCompressorKernel::reset()
{
    core.resetGain();
    core.follower.envelope = 0.0f;
}

void AcousticCompressorKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    core.setSampleRate(fs);
}

void AcousticCompressorKernel::process(const float* in, float* out, int n)
{
    if (in != out) std::copy(in, in + n, out);
    core.processMono(out, n);
}

void AcousticCompressorKernel::setCompression(float x)
{
    compression = x;
    core.amount = x;
    updateMakeup();
}

void AcousticCompressorKernel::setOutput(float dB)
{
    output = dB;
    updateMakeup();
}

void AcousticCompressorKernel::updateMakeup()
{
    // A compression of 0.5 gives 16.6 · 0.330, about 5.5 dB, before the output level is added. It
    // must not be negative, as pow then yields NaN.
    core.setMakeupGain(16.6f * std::pow(compression, 1.6f) + output);
}
