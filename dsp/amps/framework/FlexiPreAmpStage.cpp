#include "dsp/amps/framework/FlexiPreAmpStage.h"

#include "dsp/blocks/filters/Decibels.h"

namespace QN::ZRB::FX::VN3
{

void scaleBlock(float* samples, int n, float g)
{
    for (int i = 0; i < n; ++i)
        samples[i] *= g;
}

template <int Sections>
FlexiPreAmpStage<Sections>::FlexiPreAmpStage(float initialGain, float inputTrimDb, float outputTrimDb)
    : gain(initialGain), inputGain(TK::dbToGain(inputTrimDb)), outputGain(TK::dbToGain(outputTrimDb))
{
    for (auto& s : sections)
        s.init();
    TK::halfbandStateInit(upState);
    TK::halfbandStateInit(downState);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::release()
{
    work.init();
    ready = false;
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setMaxBlockSize(int frames)
{
    maxBlockSize = frames;
    TK::allocateSampleBuffer(work, 4 * frames);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::reset()
{
    for (auto& s : sections)
        s.clearState();
    TK::halfbandStateInit(upState);
    TK::halfbandStateInit(downState);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setOversampling(bool on)
{
    oversampling = on;
    if (on)
    {
        TK::halfbandStateInit(upState);
        TK::halfbandStateInit(downState);
    }
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setInputGainDb(float dB)
{
    inputGain = TK::dbToGain(dB);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::setOutputGainDb(float dB)
{
    outputGain = TK::dbToGain(dB);
}

template <int Sections>
void FlexiPreAmpStage<Sections>::runSections(int first, int last, const float* in, float* out, int n)
{
    sections[size_t(first)].process(in, out, n);
    for (int s = first + 1; s <= last; ++s)
        sections[size_t(s)].process(out, out, n);
}

template class FlexiPreAmpStage<0>;
template class FlexiPreAmpStage<1>;
template class FlexiPreAmpStage<2>;
template class FlexiPreAmpStage<3>;
template class FlexiPreAmpStage<5>;
template class FlexiPreAmpStage<8>;

} // namespace QN::ZRB::FX::VN3
