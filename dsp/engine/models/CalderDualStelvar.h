#pragma once

#include "dsp/amps/framework/FixedAmericanAmp.h"
#include "dsp/engine/models/FixedAmpModel.h"

namespace Models
{

// Amp index 14: the vintage dual American head with spring reverb and tremolo;
// its "Bright" switch is a placeholder.
class CalderDualStelvar final : public FixedAmpModel<QN::ZRB::FX::VN3::AmericanVintageD_NonFlexi::Amp>
{
public:
    CalderDualStelvar();

private:
    void applyKnob(QN::ZRB::FX::VN3::AmericanVintageD_NonFlexi::Amp& amp, int id, float value) override;
};

} // namespace Models
