#pragma once

#include "dsp/amps/bass-acoustic/acoustic/AcousticToneSection.h"

namespace QN::ZRB::FX::VN3
{

// The controls every acoustic amp has: an input gain and an output volume (factors the kernel's own
// tapers set) around the tone section with its four knobs.
class AcousticControls
{
public:
    void setPresence(float x) { tone.setPresence(x); }
    void setBass(float x) { tone.setBass(x); }
    void setMid(float x) { tone.setMid(x); }
    void setTreble(float x) { tone.setTreble(x); }

    float inputGain() const { return gain; }
    float outputGain() const { return volume; }

protected:
    float gain = 0.5f;
    float volume = 0.5f;
    AcousticToneSection tone;
};

// The solid-state amps' tapers: gain x³ times 2.8385072 (+9.06 dB at the top), volume x times 5.636766
// (+15.02 dB at the top).
inline float solidStateGain(float x)
{
    return x * x * x * 2.8385072f;
}
inline float solidStateVolume(float x)
{
    return x * 5.636766f;
}

} // namespace QN::ZRB::FX::VN3
