/*
 * Converts a response in one call: the low-pass, when used, writes into a work buffer, the
 * resampler reads that or the source, and a gain step follows. init fixes the rates and the buffer
 * size that process relies on.
 */
#include "dsp/blocks/impulse/IrResampler.h"

#include "dsp/blocks/convolution/VectorOps.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

IrResampler::~IrResampler()
{
    if (initialised) release();
}

void IrResampler::init(int inputLength_, int taps, int zeroCrossings, float fromRate_, float toRate_)
{
    fromRate = fromRate_;
    toRate = toRate_;
    if (fromRate == toRate)
        passThrough = true;
    else
    {
        usesFilter = taps > 0;
        upsampling = fromRate < toRate;
        resampler.init(zeroCrossings, toRate);
        halfTaps = taps / 2;
        inputLength = inputLength_;
        // Holds the longest source plus the filter's tail; process would overrun it with a source
        // longer than inputLength.
        workBuffer.assign(static_cast<std::size_t>(halfTaps + inputLength), 0.0f);
        if (!upsampling && usesFilter)
        {
            filter.init(taps, 0.475f * toRate);
            filter.setMaxBlockSize(std::max(halfTaps, filterChunk));
            filter.setSampleRate(fromRate);
        }
    }
    initialised = true;
}

void IrResampler::process(const float* source, int sourceLength, float* destination, int destinationLength)
{
    if (passThrough)
    {
        if (source != destination)
            std::memcpy(destination, source,
                        sizeof(float) * static_cast<std::size_t>(std::min(destinationLength, sourceLength)));
        return;
    }
    const double converted = static_cast<double>(toRate) * sourceLength / fromRate;
    // 1000 samples from 48000 to 44100 Hz give 918.75, rounded to 919, which count4 cuts to 916.
    const int count = std::min(static_cast<int>(converted + 0.5), destinationLength);
    const int count4 = count / 4 * 4;

    const float* signal = source;
    float* work = workBuffer.data();
    if (!upsampling && usesFilter)
    {
        for (int done = 0; done < sourceLength; done += filterChunk)
        {
            const int n = std::min(filterChunk, sourceLength - done);
            filter.process(source + done, work + done, n);
        }
        // Silence pushes out the filter's tail, and reading from halfTaps on drops its delay: with
        // 128 taps and 1000 samples, entries 64 to 1063.
        filter.processSilence(work + sourceLength, halfTaps);
        signal = work + halfTaps;
    }
    else if (source == destination)
    {
        // The resampler reads its input while writing its output: convert from a copy.
        std::memcpy(work, source, sizeof(float) * static_cast<std::size_t>(sourceLength));
        signal = work;
    }

    resampler.process(signal, sourceLength, destination, count4, fromRate, toRate);
    // Going from 48000 to 96000 Hz doubles the number of samples, so each is halved.
    if (count >= 4) multiplyBy(destination, fromRate / toRate, count4);
    std::fill(destination + count4, destination + destinationLength, 0.0f);
}

void IrResampler::release()
{
    if (!passThrough)
    {
        resampler.release();
        workBuffer = {};
        if (usesFilter) filter.release();
    }
    // init only sets this flag to true, so a later init with unequal rates depends on its being
    // cleared here.
    passThrough = false;
    initialised = false;
}

} // namespace QN::ZRB::TK
