/*
 * Runs the signal through two peaking filters in place on the output buffer. Any change of level,
 * frequency or sample rate redesigns both bands from the stored settings.
 */
#include "dsp/effects/eq/AcousticParametricEQKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"

#include <cstring>

using namespace QN::ZRB::TK;

void AcousticParametricEQKernel::reset()
{
    for (BiquadSection& band : bands)
        band.clearState();
}

void AcousticParametricEQKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    design();
}

void AcousticParametricEQKernel::setLevel(int band, float dB)
{
    level[size_t(band)] = dB;
    design();
    if (dB == 0.0f) bands[size_t(band)].clearState();
}

void AcousticParametricEQKernel::setFrequency(int band, float hz)
{
    frequency[size_t(band)] = hz;
    design();
}

void AcousticParametricEQKernel::design()
{
    // Settings made before the sample rate is known are only stored; setSampleRate then designs
    // from them.
    if (sampleRate <= 0.0f) return;
    for (size_t band = 0; band < bands.size(); ++band)
        designSection(bands[band], designBiquadPeak, 1.0f, level[band], frequency[band], 0.7f, sampleRate);
}

void AcousticParametricEQKernel::process(const float* in, float* out, int n)
{
    // The copy lets both bands work in place and leaves the input unchanged in the output when
    // both are at 0 dB.
    if (in != out && n > 0) std::memcpy(out, in, size_t(n) * sizeof(float));
    for (size_t band = 0; band < bands.size(); ++band)
        if (level[band] != 0.0f) bands[band].process(out, out, n);
}
