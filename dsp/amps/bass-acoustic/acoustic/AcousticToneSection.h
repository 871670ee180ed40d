#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The tone controls of the acoustic amps, each knob 0..1 and flat at 0.5: a 300 Hz low shelf and a
// 4 kHz high shelf of ±9 dB, a 1.1 kHz peak (Q 0.5) of ±6 dB, and the presence, an 8 kHz high shelf of
// ±9 dB (shelf slopes 0.35). A knob set before the rate is known is designed again at the rate.
class AcousticToneSection
{
public:
    void setSampleRate(float fs);
    void setPresence(float x);
    void setBass(float x);
    void setMid(float x);
    void setTreble(float x);
    void clear();

    // Bass, mid and treble in that order, in place.
    void processTone(float* samples, int n);
    // The presence shelf, in place.
    void processPresence(float* samples, int n) { presenceFilter.process(samples, samples, n); }

    const TK::BiquadSection& presenceSection() const { return presenceFilter; }

private:
    void designPresence();
    void designToneStack();

    float sampleRate = 0.0f;
    float presence = 0.5f, bass = 0.5f, mid = 0.5f, treble = 0.5f;
    TK::BiquadSection presenceFilter, bassFilter, midFilter, trebleFilter;
};

} // namespace QN::ZRB::FX::VN3
