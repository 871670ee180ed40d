#include "dsp/effects/drive/FuzzKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

using namespace QN::ZRB::TK;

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

void FuzzKernel::process(const float* in, float* out, int n)
{
    inputFilter.process(in, out, n);
    for (int i = 0; i < n; ++i)
        out[i] = curve.lookup(out[i] * gain + numbers.bias) - rest;
    if (numbers.dcBlockHz > 0.0f) dcBlock.process(out, out, n);
    for (int i = 0; i < n; ++i)
        out[i] *= volume;
}

void FuzzKernel::setDrive(float x)
{
    gain = 1.0f + driveFactor * x * x;
}

void FuzzKernel::setVolume(float x)
{
    volume = 0.5f * x;
}
