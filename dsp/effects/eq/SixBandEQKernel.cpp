/*
 * Runs a mono signal through eight filters in series, then a gain if the sixth control asks for
 * one. Gains may arrive before the sample rate: the shelf's is kept and its design made once a
 * rate is set.
 */
#include "dsp/effects/eq/SixBandEQKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>

using namespace QN::ZRB::TK;

SixBandEQKernel::SixBandEQKernel()
{
    for (int band = 0; band < peakCount; ++band)
    {
        bands[size_t(band)].setQ(1.41f);
        bands[size_t(band)].setFrequency(frequencies[size_t(band)]);
    }
}

void SixBandEQKernel::reset()
{
    for (GraphicEQBand& band : bands)
        band.section.clearState();
    inputShelf.clearState();
    highShelf.clearState();
    lowpass.clearState();
}

void SixBandEQKernel::setSampleRate(float hz)
{
    // Stored first because designHighShelf reads the stored rate, not hz.
    setSampleRateValue(hz);
    for (GraphicEQBand& band : bands)
        band.setSampleRate(hz);
    designHighShelf();
    designSection(inputShelf, designOnePoleHighShelfMidpoint, 1.0f, 15.0f, 6500.0f, hz);
    designSection(lowpass, designOnePoleLowpass, 1.0f, prewarpFrequency(3150.0f, hz), hz);
}

void SixBandEQKernel::setGain(int band, float dB)
{
    // Any index from 5 up reaches the shelf; a negative one is not allowed.
    if (band < peakCount)
        bands[size_t(band)].setGain(dB);
    else
    {
        shelfGainDb = dB;
        designHighShelf();
    }
}

void SixBandEQKernel::designHighShelf()
{
    // At +14 dB the shelf is held at 10 and the other 4 dB become a gain of about 1.585. At -20 dB
    // the shelf stops at -15 and this gain stays 1.
    extraGain = shelfGainDb > 10.0f ? dbToGain(shelfGainDb - 10.0f) : 1.0f;
    if (sampleRate <= 0.0f) return;
    designSection(highShelf, designOnePoleHighShelfMidpoint, 1.0f, std::clamp(shelfGainDb, -15.0f, 10.0f),
                  2000.0f, sampleRate);
}

void SixBandEQKernel::process(const float* in, float* out, int n)
{
    // The broadband gain comes after the low-pass here; both are linear, so the order is the same.
    processInSeries(in, out, n, inputShelf, bands[0].section, bands[1].section, bands[2].section,
                    bands[3].section, bands[4].section, highShelf, lowpass);
    if (extraGain != 1.0f)
        for (int i = 0; i < n; ++i)
            out[i] *= extraGain;
}
