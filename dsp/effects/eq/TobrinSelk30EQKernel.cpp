#include "dsp/effects/eq/TobrinSelk30EQKernel.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>

using namespace QN::ZRB::TK;

TobrinSelk30EQKernel::TobrinSelk30EQKernel()
{
    for (Bank* bank : {&bankLeft, &bankRight})
        for (int band = 0; band < bandCount; ++band)
        {
            (*bank)[size_t(band)].setQ(4.0f);
            (*bank)[size_t(band)].setFrequency(frequencies[size_t(band)]);
        }
}

void TobrinSelk30EQKernel::reset()
{
    for (Bank* bank : {&bankLeft, &bankRight})
        for (GraphicEQBand& band : *bank)
            band.section.clearState();
}

void TobrinSelk30EQKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    for (Bank* bank : {&bankLeft, &bankRight})
        for (GraphicEQBand& band : *bank)
            band.setSampleRate(hz);
}

void TobrinSelk30EQKernel::setGain(int band, float dB)
{
    bankLeft[size_t(band)].setGain(dB);
    bankRight[size_t(band)].setGain(dB);
}

void TobrinSelk30EQKernel::setOutputLevel(float dB)
{
    outputGain = dbToGain(dB);
}

namespace
{
// A band at 0 dB is designed as an exact identity (b0 = 1, b1 = a1, b2 = a2); at rest its state stays 0
// and each output sample equals its input, so running it or not gives the same samples. A band whose
// state has not yet returned to 0 still runs.
bool passesThroughAtRest(const BiquadSection& s)
{
    return s.b[0] == 1.0f && s.b[1] == s.a[0] && s.b[2] == s.a[1] && s.s[0] == 0.0f && s.s[1] == 0.0f;
}
} // namespace

// The bands that shape the sound, four to a pass, so that their recursions overlap.
void TobrinSelk30EQKernel::runBank(Bank& bank, const float* in, float* out, int n)
{
    std::array<BiquadSection*, bandCount> live;
    int count = 0;
    for (GraphicEQBand& band : bank)
        if (!passesThroughAtRest(band.section)) live[size_t(count++)] = &band.section;
    if (in != out) std::copy_n(in, n, out);
    int k = 0;
    for (; k + 4 <= count; k += 4)
        processInSeries(out, out, n, *live[size_t(k)], *live[size_t(k + 1)], *live[size_t(k + 2)],
                        *live[size_t(k + 3)]);
    for (; k < count; ++k)
        live[size_t(k)]->process(out, out, n);
}

void TobrinSelk30EQKernel::process(const float* const* in, float* const* out, int n)
{
    const int channels = out[1] != out[0] ? 2 : 1;
    for (int c = 0; c < channels; ++c)
    {
        runBank(c == 0 ? bankLeft : bankRight, in[c], out[c], n);
        multiplyBy(out[c], outputGain, n);
    }
}
