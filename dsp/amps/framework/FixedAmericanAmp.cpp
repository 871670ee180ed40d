#include "dsp/amps/framework/FixedAmericanAmp.h"

namespace QN::ZRB::FX::VN3
{

template <typename Pre, typename Tone, typename Power> void FixedAmericanAmp<Pre, Tone, Power>::prepare()
{
    preAmp.prepare();
    toneEq.prepare();
    preAmp.attachToneStack(&toneEq);
    powerAmp.prepare();
    springReverb.init(springReverbName);
    tremolo.prepare(TK::AmericanTremolo::speedRange, TK::AmericanTremolo::waveform.data(),
                    TK::AmericanTremolo::waveformPoints);
    ready = true;
}

template <typename Pre, typename Tone, typename Power> void FixedAmericanAmp<Pre, Tone, Power>::release()
{
    preAmp.release();
    toneEq.release();
    powerAmp.release();
    springReverb.release();
    tremolo.release();
    reverbBuffer.init();
    ready = false;
}

template <typename Pre, typename Tone, typename Power>
void FixedAmericanAmp<Pre, Tone, Power>::setSampleRate(float fs)
{
    sampleRate = fs;
    preAmp.setSampleRate(fs);
    toneEq.setSampleRate(fs);
    powerAmp.setSampleRate(fs);
    springReverb.setSampleRate(fs);
    tremolo.setSampleRate(fs);
}

template <typename Pre, typename Tone, typename Power>
void FixedAmericanAmp<Pre, Tone, Power>::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    preAmp.setMaxBlockSize(n);
    toneEq.setMaxBlockSize(n);
    powerAmp.setMaxBlockSize(n);
    springReverb.setMaxBlockSize(n);
    TK::allocateSampleBuffer(reverbBuffer, n);
}

template <typename Pre, typename Tone, typename Power> void FixedAmericanAmp<Pre, Tone, Power>::reset()
{
    preAmp.reset();
    toneEq.reset();
    powerAmp.reset();
    springReverb.clear();
    tremolo.resetPhase();
}

template <typename Pre, typename Tone, typename Power>
void FixedAmericanAmp<Pre, Tone, Power>::setReverb(float x)
{
    level = x;
    if (x == 0.0f) springReverb.clear();
}

template <typename Pre, typename Tone, typename Power>
void FixedAmericanAmp<Pre, Tone, Power>::process(const float* in, float* out, int n)
{
    preAmp.process(in, out, n);
    addSpringReverb(springReverb, out, reverbBuffer.data.get(), n, level * reverbTrim);
    tremolo.process(out, out, n);
    powerAmp.process(out, n);
    if (outputFactor != 1.0f) scaleBlock(out, n, outputFactor);
}

template class FixedAmericanAmp<CalderVardenReverb65::PreAmp, CalderVardenReverb65::ToneEq,
                                CalderCorvane50W::PowerAmp>;
template class FixedAmericanAmp<CalderStelvar::PreAmp, CalderOrielReverb::ToneEq, CalderStelvar::PowerAmp>;

} // namespace QN::ZRB::FX::VN3
