#include "dsp/effects/eq/TobrinSelk30EQKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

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

// Four bands to a pass, so that their recursions overlap.
void TobrinSelk30EQKernel::runBank(Bank& bank, const float* in, float* out, int n)
{
    const float* source = in;
    int band = 0;
    for (; band + 4 <= bandCount; band += 4)
    {
        processInSeries(source, out, n, bank[size_t(band)].section, bank[size_t(band + 1)].section,
                        bank[size_t(band + 2)].section, bank[size_t(band + 3)].section);
        source = out;
    }
    for (; band < bandCount; ++band)
        bank[size_t(band)].section.process(out, out, n);
}

void TobrinSelk30EQKernel::process(const float* const* in, float* const* out, int n)
{
    const int channels = out[1] != out[0] ? 2 : 1;
    for (int c = 0; c < channels; ++c)
    {
        runBank(c == 0 ? bankLeft : bankRight, in[c], out[c], n);
        for (int i = 0; i < n; ++i)
            out[c][i] *= outputGain;
    }
}
