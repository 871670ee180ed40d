/*
 * Runs a block through the crossover, each switched-on band's compressor, the band sum and the
 * smoothed output gain. The output buffer doubles as band 0's buffer and as the accumulator for
 * the sum, so bands are compressed in place before they are added. Sizes, rates and resets are
 * passed down to the splitter, bands and output gain that hold the running state.
 */
#include "dsp/amps/british-chime/MultibandOptoCompressor.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

void MultibandOptoCompressor::prepare()
{
    for (auto& band : bands)
        band.prepare();
    splitter.prepare();
    outputGain.prepare();
}

void MultibandOptoCompressor::release()
{
    for (auto& band : bands)
        band.release();
    splitter.release();
    outputGain.release();
    for (auto& buffer : bandBuffers)
        buffer.init();
}

void MultibandOptoCompressor::setSampleRate(float fs)
{
    for (auto& band : bands)
        band.setSampleRate(fs);
    splitter.setSampleRate(fs);
    outputGain.setSampleRate(fs);
}

// The bands take no size here because their gains step one sample at a time.
void MultibandOptoCompressor::setMaxBlockSize(int n)
{
    splitter.setMaxBlockSize(n);
    outputGain.setMaxBlockSize(n);
    for (auto& buffer : bandBuffers)
        TK::allocateSampleBuffer(buffer, n);
}

void MultibandOptoCompressor::reset()
{
    for (auto& band : bands)
        band.reset();
    splitter.reset();
    outputGain.reset();
}

void MultibandOptoCompressor::setBandEnabled(int band, bool on)
{
    compressorOn[band] = on;
    if (!on) bands[band].reset();
}

void MultibandOptoCompressor::setOutputGain(float dB)
{
    outputGain.setTarget(TK::dbToGain(dB));
}

void MultibandOptoCompressor::setDetectorInputGain(float dB)
{
    for (auto& band : bands)
        band.setDetectorInputGainDb(dB);
}

VANTOR_LATENCY_BOUND void MultibandOptoCompressor::process(const float* in, float* out, int n)
{
    // Buffer 0 stands for all three, which are sized alike; returning early leaves filters and
    // envelopes unadvanced.
    if (n > int(bandBuffers[0].count))
    {
        std::fill_n(out, n, 0.0f);
        return;
    }
    float* const split[maxBands] = {out, bandBuffers[0].data.get(), bandBuffers[1].data.get(),
                                    bandBuffers[2].data.get()};
    splitter.process(in, split, n);
    // The bank leaves band 0 silent below four bands and band 2 with two; their compressors rest.
    const int count = splitter.bandCount();
    // Must precede the loop, which adds the other bands into the same buffer.
    if (count == 4 && compressorOn[0]) bands[0].process(out, out, n);
    // The two upper bands' compressors together where both play.
    const bool upperPair = count != 2 && compressorOn[2] && compressorOn[3];
    if (upperPair) OptoBandCompressor::processPair(bands[2], split[2], bands[3], split[3], n);
    // With two bands this sums 1 and 3, with three 1 to 3. The pair is already compressed, so it
    // is only added.
    for (int band = 1; band < maxBands; ++band)
    {
        if (band == 2 && count == 2) continue;
        float* const b = split[band];
        if (compressorOn[band] && !(upperPair && band >= 2)) bands[band].process(b, b, n);
        for (int i = 0; i < n; ++i)
            out[i] += b[i];
    }
    // Render and apply need the same n, since applyBlock writes silence on a mismatch.
    outputGain.renderBlock(n);
    outputGain.applyBlock(out, out, n);
}

} // namespace QN::ZRB::FX::VN3
