#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"

namespace QN::ZRB::FX::VN3
{

// The Velmira's push-pull power amp on its supply: the solved tube table (drive +-3.5, node voltages
// about 485 and 483 V) loaded by the three-state supply (two reservoirs and the choke) with the rectifier
// as its port, or, with the full circuit model off, the tubes' curve at rest as a waveshaper. Its output
// high-pass and gain are the owner's (see below), which runs them in one pass with the filters after it.
class CalderVelmiraPowerAmp final : public FlexiPowerAmpStage<3>
{
public:
    CalderVelmiraPowerAmp();
};

// The high-pass (s / (s + w), w prewarped) and the gain that follow the power amp, in this order.
inline constexpr float calderVelmiraPowerAmpHighPassHz = 7.0f;
inline constexpr float calderVelmiraPowerAmpOutputGain = 0.0075832424f;

// What is known of its tubes (the table's curves are fitted to it).
const PowerTubeCharacteristic& calderVelmiraTubes();

} // namespace QN::ZRB::FX::VN3
