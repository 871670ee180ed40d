#include "dsp/blocks/filters/StereoEqBandBank.h"

#include <cstddef>

namespace QN::ZRB::TK
{

void StereoEqBandBank::prepare(int bandCount)
{
    count = bandCount > 0 ? bandCount : 0;
    bands = std::make_unique<StereoEqBand[]>(std::size_t(count));
    for (int i = 0; i < count; ++i)
    {
        bands[i].activate();
        bands[i].setSampleRate(fs);
        bands[i].setBlockSize(blockSize);
    }
}

void StereoEqBandBank::release()
{
    bands.reset();
    count = 0;
}

void StereoEqBandBank::setSampleRate(float sampleRate)
{
    fs = sampleRate;
    for (int i = 0; i < count; ++i)
        bands[i].setSampleRate(sampleRate);
}

void StereoEqBandBank::setMaxBlockSize(int n)
{
    if (n == blockSize) return;
    blockSize = n;
    for (int i = 0; i < count; ++i)
        bands[i].setBlockSize(n);
}

void StereoEqBandBank::reset()
{
    for (int i = 0; i < count; ++i)
        bands[i].clearState();
}

void StereoEqBandBank::process(float* const* channels, int n)
{
    for (int i = 0; i < count; ++i)
        bands[i].process(channels, channels, n);
}

StereoEqBand* StereoEqBandBank::band(int i)
{
    return i >= 0 && i < count ? &bands[i] : nullptr;
}

} // namespace QN::ZRB::TK
