#pragma once

#include "dsp/amps/american/calder57/Calder57AmpKernel.h"
#include "dsp/amps/american/calder57/Calder57CorvaneAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpPreamp.h"
#include "dsp/amps/framework/PreparedPotStages.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '57 amp (Normal and Bright channels, Bass, Treble, Presence): the preamp half and the
// push-pull power stage solved per sample, designed ahead for the Presence positions to come. The power
// half runs at the base rate or 2x by the oversampling setting; the preamp's curves and tone network at up
// to 4x.
class Calder57CustomCorvaneAmpKernel
    : public Calder57AmpKernel<Calder57CustomCorvaneAmpKernel, Calder57CustomCorvaneAmpPreamp,
                               PreparedPotStages<Calder57CorvaneAmpPowerStage>>
{
public:
    Calder57CustomCorvaneAmpKernel() : Calder57AmpKernel(-1.5f, -35.5f) {}

    // 1 selects the Bright channel, any other value the Normal channel.
    void setMode(float value) { preamp.setMode(value == 1.0f ? 2 : 0); }
    void setNormalVolume(float value) { preamp.setNormalVolume(value); }
    void setBrightVolume(float value) { preamp.setBrightVolume(value); }
    void setBass(float value) { preamp.setBass(value); }
    void setTreble(float value) { preamp.setTreble(value); }
    void setPresence(float value) { power.setPot(value); }
};

} // namespace QN::ZRB::FX::VN3
