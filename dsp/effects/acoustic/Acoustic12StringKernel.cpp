/*
 * Filters the input to a band, drops every second sample, has the stretcher bring the shortened
 * block back to full length and adds that to the dry input. The stretcher needs both the sample
 * rate and the block size, so both setters end in configure() and may come in either order. The
 * filter states and the skip flag carry over from block to block.
 */
#include "dsp/effects/acoustic/Acoustic12StringKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>

using namespace QN::ZRB::TK;

void Acoustic12StringKernel::release()
{
    bandBuffer = {};
    octaveBuffer = {};
    markReleased();
}

void Acoustic12StringKernel::reset()
{
    highpass.clearState();
    lowpass.clearState();
    oddSample = false;
    if (sampleRate > 0.0f && maxBlockSize > 0) stretcher.reset();
}

void Acoustic12StringKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    designSection(highpass, designBiquadHighpass, 1.0f, 800.0f, 0.67f, hz);
    designSection(lowpass, designBiquadLowpass, 1.0f, 3200.0f, 0.67f, hz);
    configure();
}

void Acoustic12StringKernel::setMaxBlockSize(int32_t frames)
{
    EffectKernel::setMaxBlockSize(frames);
    bandBuffer.assign(size_t(std::max(frames, int32_t(0))), 0.0f);
    octaveBuffer.assign(size_t(std::max(frames, int32_t(0))), 0.0f);
    configure();
}

void Acoustic12StringKernel::configure()
{
    if (sampleRate > 0.0f && maxBlockSize > 0) stretcher.configure(sampleRate, 80.0f, maxBlockSize, 2.0f);
}

void Acoustic12StringKernel::process(const float* in, float* out, int n)
{
    if (n > int(bandBuffer.size()) || stretcher.segmentLength() == 0)
    {
        std::copy(in, in + std::max(n, 0), out);
        return;
    }
    processInSeries(in, bandBuffer.data(), n, highpass, lowpass);
    // Every second sample: the band an octave up at half the length (it holds nothing above fs/4).
    int kept = 0;
    for (int i = 0; i < n; ++i)
    {
        // Compacting in place works because kept never passes i. The flag outlives the block, so
        // odd lengths keep the spacing: two blocks of 5 keep 3 samples, then 2.
        if (!oddSample) bandBuffer[size_t(kept++)] = bandBuffer[size_t(i)];
        oddSample = !oddSample;
    }
    stretcher.write(bandBuffer.data(), kept);
    stretcher.read(octaveBuffer.data(), n);
    for (int i = 0; i < n; ++i)
        out[i] = in[i] + mix * octaveBuffer[size_t(i)];
}
