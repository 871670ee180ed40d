/*
 * Mixes the builder's two microphone responses into one impulse at the running rate and convolves
 * up to two channels with it, or hands the block to the special cabinet's convolver. prepare must
 * come first, then setSampleRate and setMaxBlockSize, because process relies on the buffers they
 * size. A requested rebuild waits until channel 0's process advances it; buildResponse then
 * overwrites the impulse inside the one convolver that both channels share.
 */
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
    // A rate of 0 or less keeps the built length. Before clamping, 2048 samples become 4096 at 96
    // kHz and 1882 at 44.1 kHz (1881.6 rounded).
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
    for (Channel& c : channels)
    {
        c.specialCab = std::make_unique<StonemanCabConvolver>();
        c.specialCab->init();
        c.processor = std::make_unique<ConvolutionProcessor>();
        c.processor->create();
    }
    resize(builtLength);
    prepared = true;
}

void CabEngine::resize(int n)
{
    length = n;
    std::vector<float> unit(std::size_t(length), 0.0f);
    unit[0] = 1.0f;
    // The unit impulse only fills the convolver until buildResponse replaces it. The processors
    // were given a plain pointer to the old convolver, which this assignment destroys, so they
    // must be bound again before anything else uses them.
    convolver = std::make_unique<Convolver>(unit.data(), length, true, convolverMaxBlock);
    bindConvolver();
    for (Channel& c : channels)
        c.processor->reset();
    played.allocate(length);
}

void CabEngine::release()
{
    impulseBuilder.reset();
    // The processors go before the convolver they were bound to.
    for (Channel& c : channels)
    {
        if (c.specialCab) c.specialCab->release();
        c.specialCab.reset();
        if (c.processor) c.processor->release();
        c.processor.reset();
        c.inputCopy.free();
    }
    convolver.reset();
    converter.release();
    impulse1.free();
    impulse2.free();
    played.free();
    prepared = false;
}

void CabEngine::setSampleRate(float rate)
{
    fs = rate;
    if (const int n = responseLength(builtLength, fs); n != length) resize(n);
    converter.prepare(buildRate, fs);
    for (Channel& c : channels)
        c.specialCab->setSampleRate(length, fs);
    buildResponse();
    deferredRebuild.settle();
}

void CabEngine::setMaxBlockSize(int n)
{
    blockSize = n;
    for (Channel& c : channels)
    {
        c.processor->setMaxBlockSize(n);
        c.specialCab->setMaxBlockSize(n);
        c.inputCopy.allocate(n);
    }
}

void CabEngine::resetChannel(Channel& c)
{
    c.processor->reset();
    c.specialCab->reset();
}

void CabEngine::reset()
{
    for (Channel& c : channels)
        resetChannel(c);
}

void CabEngine::setBlend(float b)
{
    mic1Gain = 1.0f - b;
    mic2Gain = b;
}

void CabEngine::process(const float* in, float* out, int n, int channel)
{
    Channel& c = channels[std::size_t(channel == 1)];
    if (channel == 1)
    {
        // Channel 0 has already moved the previous block's flag into secondPlayedLast. When a
        // chain turns stereo that flag is false, so the old tail is cleared once; in the next
        // block it is true and the signal runs on.
        if (!secondPlayedLast) resetChannel(c);
        secondPlayed = true;
    }
    else
    {
        secondPlayedLast = secondPlayed;
        secondPlayed = false;
        // Only channel 0 advances the count, so a stereo block counts once and a rebuild falls
        // before either channel plays. In the special mode a request stays pending until the built
        // mode returns.
        if (mode == builtMode) deferredRebuild.advance(static_cast<unsigned int>(n));
    }
    if (mode == builtMode)
    {
        const float* source = in;
        if (in == out)
        {
            std::memcpy(c.inputCopy.data(), in, sizeof(float) * std::size_t(n));
            source = c.inputCopy.data();
        }
        c.processor->process(source, out, n);
    }
    else if (mode == specialMode)
        c.specialCab->process(in, out, n);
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
    // Fades the second half to zero so that the cut end does not click: for 2048 samples, 1024 to
    // 2047. The first half is untouched.
    applyHannWindow(impulse1.data() + n / 2, n - n / 2, fallingHalf);
    converter.convert(impulse1.data(), n, played.data(), length, true, true, buildRate, fs);
    convolver->replaceImpulse(played.data(), length);
    bindConvolver();
}

void CabEngine::bindConvolver()
{
    for (Channel& c : channels)
        c.processor->setConvolver(convolver.get());
}

} // namespace QN::ZRB::TK
