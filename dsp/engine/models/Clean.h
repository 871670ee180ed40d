#pragma once

#include "dsp/amps/framework/FixedAmericanAmp.h"
#include "dsp/engine/models/FixedAmpModel.h"

namespace Models
{

// Amp index 0: the clean American head with spring reverb and tremolo.
class Clean final : public FixedAmpModel<QN::ZRB::FX::VN3::AmericanTubeClean2_NonFlexi::Amp>
{
public:
    Clean();

private:
    void applyKnob(QN::ZRB::FX::VN3::AmericanTubeClean2_NonFlexi::Amp& amp, int id, float value) override;
};

} // namespace Models
