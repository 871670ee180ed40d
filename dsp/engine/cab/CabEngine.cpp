#include "dsp/engine/cab/CabEngine.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/fft/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace QN::ZRB::TK
{

CabEngine::CabEngine() = default;

CabEngine::~CabEngine()
{
    if (prepared) release();
}

int CabEngine::responseLength(int builtSamples, float rate)
{
    const double scaled =
        rate > 0.0f ? double(builtSamples) * double(rate) / double(buildRate) : builtSamples;
    return static_cast<int>(std::clamp(std::lround(scaled), long(2 * convolverMaxBlock),
                                       long(Convolver::longResponseLength - 1)));
}

void CabEngine::prepare(std::unique_ptr<CabIRTable> table, int builtSamples)
{
    if (prepared) release(); // set up again: the old pieces go back first
    builtLength = builtSamples;
    impulseBuilder = std::make_unique<CabImpulseBuilder>(std::move(table));
    impulseBuilder->setSampleRate(builtLength, buildRate);
    impulse1.allocate(builtLength);
    impulse2.allocate(builtLength);
    specialCab = std::make_unique<StonemanCabConvolver>();
    specialCab->init();
    processor = std::make_unique<ConvolutionProcessor>();
    processor->create();
    resize(builtLength);
    prepared = true;
}

void CabEngine::resize(int n)
{
    length = n;
    std::vector<float> unit(std::size_t(length), 0.0f);
    unit[0] = 1.0f;
    convolver = std::make_unique<Convolver>(unit.data(), length, true, convolverMaxBlock);
    processor->setConvolver(convolver.get());
    processor->reset();
    played.allocate(length);
}

void CabEngine::release()
{
    impulseBuilder.reset();
    if (specialCab) specialCab->release();
    specialCab.reset();
    convolver.reset();
    if (processor) processor->release();
    processor.reset();
    converter.release();
    impulse1.free();
    impulse2.free();
    played.free();
    inputCopy.free();
    prepared = false;
}

void CabEngine::setSampleRate(float rate)
{
    fs = rate;
    if (const int n = responseLength(builtLength, fs); n != length) resize(n);
    converter.prepare(buildRate, fs);
    specialCab->setSampleRate(length, fs);
    buildResponse();
    deferredRebuild.settle();
}

void CabEngine::setMaxBlockSize(int n)
{
    blockSize = n;
    processor->setMaxBlockSize(n);
    specialCab->setMaxBlockSize(n);
    inputCopy.allocate(n);
}

void CabEngine::reset()
{
    processor->reset();
    specialCab->reset();
}

void CabEngine::setBlend(float b)
{
    mic1Gain = 1.0f - b;
    mic2Gain = b;
}

void CabEngine::process(const float* in, float* out, int n)
{
    if (mode == builtMode)
    {
        deferredRebuild.advance(static_cast<unsigned int>(n));
        const float* source = in;
        if (in == out)
        {
            std::memcpy(inputCopy.data(), in, sizeof(float) * std::size_t(n));
            source = inputCopy.data();
        }
        processor->process(source, out, n);
    }
    else if (mode == specialMode)
        specialCab->process(in, out, n);
}

void CabEngine::rebuild()
{
    buildResponse();
    deferredRebuild.rebuilt();
}

void CabEngine::buildResponse()
{
    float* const responses[2] = {impulse1.data(), impulse2.data()};
    const int n = builtLength;
    impulseBuilder->build(responses, n);
    multiplyBy(impulse1.data(), mic1Gain, n);
    multiplyBy(impulse2.data(), mic2Gain, n);
    addTo(impulse1.data(), impulse2.data(), n);
    applyHannWindow(impulse1.data() + n / 2, n - n / 2, fallingHalf);
    converter.convert(impulse1.data(), n, played.data(), length, true, true, buildRate, fs);
    convolver->replaceImpulse(played.data(), length);
    processor->setConvolver(convolver.get());
}

} // namespace QN::ZRB::TK
