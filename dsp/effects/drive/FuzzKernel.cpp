#include "dsp/effects/drive/FuzzKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

using namespace QN::ZRB::TK;

namespace
{
// The drive gain, the bias and the curve, less its value at rest, as one step of the chain.
struct CurveStep
{
    const TransferCurveTable* curve;
    float gain, bias, rest;
    float tick(float x) const { return curve->lookup(x * gain + bias) - rest; }
};
} // namespace

FuzzKernel::FuzzKernel(const Numbers& numbers)
    : numbers(numbers), gain(dbToGain(numbers.driveDb)), driveFactor(gain)
{
}

void FuzzKernel::prepare()
{
    curve.setTable(numbers.curve.data(), int(numbers.curve.size()), numbers.curveMin, numbers.curveMax, 0.0f,
                   0.0f);
    rest = curve.lookup(numbers.bias);
    markPrepared();
}

void FuzzKernel::release()
{
    curve.release();
    markReleased();
}

void FuzzKernel::reset()
{
    inputFilter.clearState();
    dcBlock.clearState();
}

// A one-pole input filter leaves the section's second-order terms at 0.
void FuzzKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    if (numbers.input == InputFilter::onePoleLowpass)
        designOnePoleLowpass(inputFilter.b, inputFilter.a, 1.0f, numbers.inputHz, fs);
    else
        designBiquadHighShelf(inputFilter.b, inputFilter.a, 1.0f, numbers.inputDb, numbers.inputHz,
                              numbers.inputSlope, fs);
    if (numbers.dcBlockHz > 0.0f) designOnePoleHighpass(dcBlock.b, dcBlock.a, 1.0f, numbers.dcBlockHz, fs);
}

// Every stage in one pass, each sample through all of them before the next.
void FuzzKernel::process(const float* in, float* out, int n)
{
    CurveStep shape{&curve, gain, numbers.bias, rest};
    GainStep level{volume};
    if (numbers.dcBlockHz > 0.0f)
        processInSeries(in, out, n, inputFilter, shape, dcBlock, level);
    else
        processInSeries(in, out, n, inputFilter, shape, level);
}

void FuzzKernel::setDrive(float x)
{
    gain = 1.0f + driveFactor * x * x;
}

void FuzzKernel::setVolume(float x)
{
    volume = 0.5f * x;
}
