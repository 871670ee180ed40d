#include "dsp/engine/cab/CabEngine.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/convolution/Windows.h"

#include <cstring>
#include <vector>

namespace QN::ZRB::TK
{

CabEngine::CabEngine() = default;

CabEngine::~CabEngine()
{
    if (prepared) release();
}

void CabEngine::prepare(std::unique_ptr<CabIRTable> table, int irLength)
{
    if (prepared) release(); // set up again: the old pieces go back first
    impulseBuilder = std::make_unique<CabImpulseBuilder>(std::move(table));
    specialCab = std::make_unique<StonemanCabConvolver>();
    length = irLength;
    std::vector<float> unit(std::size_t(length), 0.0f);
    unit[0] = 1.0f;
    convolver = std::make_unique<Convolver>(unit.data(), length, true, convolverMaxBlock);
    processor = std::make_unique<ConvolutionProcessor>();
    processor->create();
    processor->setConvolver(convolver.get());
    specialCab->init();
    impulse1.allocate(length);
    impulse2.allocate(length);
    prepared = true;
}

void CabEngine::release()
{
    impulseBuilder.reset();
    if (specialCab) specialCab->release();
    specialCab.reset();
    convolver.reset();
    if (processor) processor->release();
    processor.reset();
    impulse1.free();
    impulse2.free();
    inputCopy.free();
    prepared = false;
}

void CabEngine::setSampleRate(float rate)
{
    fs = rate;
    impulseBuilder->setSampleRate(length, fs);
    specialCab->setSampleRate(length, fs);
    rebuild();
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
    float* const responses[2] = {impulse1.data(), impulse2.data()};
    impulseBuilder->build(responses, length);
    multiplyBy(impulse1.data(), mic1Gain, length);
    multiplyBy(impulse2.data(), mic2Gain, length);
    addTo(impulse1.data(), impulse2.data(), length);
    const int half = length / 2;
    applyHannWindow(impulse1.data() + half, length - half, fallingHalf);
    convolver->replaceImpulse(impulse1.data(), length);
    processor->setConvolver(convolver.get());
}

} // namespace QN::ZRB::TK
