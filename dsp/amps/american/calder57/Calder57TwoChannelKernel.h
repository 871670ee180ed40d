#pragma once

#include "dsp/amps/american/calder57/Calder57AmpKernel.h"
#include "dsp/amps/american/calder57/Calder57TwoChannelPreamp.h"
#include "dsp/amps/framework/PreparedPotStages.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '57 amplifiers: the Instrument and Microphone channel preamp with its volume and tone
// networks and a push-pull power stage with a Presence pot, designed ahead for the positions to come.
template <typename Kernel, typename PowerStage>
class Calder57TwoChannelKernel
    : public Calder57AmpKernel<Kernel, Calder57TwoChannelPreamp, PreparedPotStages<PowerStage>>
{
public:
    void setMode(float m) { this->preamp.setMode(int(m)); }
    void setPresence(float p) { this->power.setPot(p); }
    void setBass(float p) { this->preamp.setBass(p); }
    void setTreble(float p) { this->preamp.setTreble(p); }
    void setInstVolume(float p) { this->preamp.setInstVolume(p); }
    void setMicVolume(float p) { this->preamp.setMicVolume(p); }

protected:
    Calder57TwoChannelKernel(float inputTrimDb, float outputTrimDb, const Calder57TwoChannelVariant& variant)
        : Calder57AmpKernel<Kernel, Calder57TwoChannelPreamp, PreparedPotStages<PowerStage>>(
              inputTrimDb, outputTrimDb, variant)
    {
    }
};

} // namespace QN::ZRB::FX::VN3
