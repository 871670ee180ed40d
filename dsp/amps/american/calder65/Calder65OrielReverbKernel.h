#pragma once

#include "dsp/amps/american/calder57/Calder57AmpKernel.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbPowerStage.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbPreamp.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '65 reverb amp: the preamp half (Normal and Vibrato channels, spring reverb, optical
// vibrato) at +3 dB and the push-pull power stage solved per sample with its rectified supply, the
// output 36 dB down.
class Calder65OrielReverbKernel
    : public Calder57AmpKernel<Calder65OrielReverbKernel, Calder65OrielReverbPreamp, Calder65OrielReverbPowerStage>
{
public:
    Calder65OrielReverbKernel() : Calder57AmpKernel(3.0f, -36.0f) {}

    void setInput(float selection) { preamp.setInput(int(selection)); }
    void setBright(float on) { preamp.setBright(on == 1.0f); }
    void setVolume(float v) { preamp.setVolume(v); }
    void setTreble(float v) { preamp.setTreble(v); }
    void setMiddle(float v) { preamp.setMiddle(v); }
    void setBass(float v) { preamp.setBass(v); }
    void setReverb(float r) { preamp.setReverb(r); }
    void setSpeed(float s) { preamp.setSpeed(s); }
    void setIntensity(float i) { preamp.setIntensity(i); }
};

} // namespace QN::ZRB::FX::VN3
