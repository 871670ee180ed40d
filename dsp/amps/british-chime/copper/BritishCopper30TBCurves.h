#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/amps/framework/StoredCurve.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The stored curves of the 30 W Top Boost head: its three triode stage curves through their known points,
// one period of the vibrato's sine, and the power stage's solved table fitted to its rest currents.
namespace BritishCopper30TBCurves
{
extern const StoredCurve channelStage; // the Normal and the first Brilliant stage
extern const StoredCurve topBoostStage;
extern const StoredCurve vibratoStage;

constexpr int sinePoints = 102;
// sin(2 pi i / 101) at point i, over [0, 1].
const std::array<float, sinePoints>& sinePeriod();

constexpr int powerPoints = 801;
constexpr float driveLo = -2.0f, driveHi = 2.0f;
constexpr std::array<float, 3> powerAxis1{290.0f, 360.0f, 430.0f}, powerAxis2{280.0f, 350.0f, 420.0f};
const PowerTubeCurves& power();
} // namespace BritishCopper30TBCurves

} // namespace QN::ZRB::FX::VN3
