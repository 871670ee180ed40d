#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/amps/framework/StoredCurve.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The Powerball's stored curves: its five inverting triode stages, the power stage at nominal supply
// and the solved power stage over its grid of supply node voltages.
struct EndelPowerballCurves
{
    static const std::array<StoredCurve, 5> stages;
    static const StoredCurve powerStage;

    static constexpr int powerPoints = 926;
    static constexpr float driveLo = -1.85f, driveHi = 1.85f;
    static constexpr std::array<float, 3> reservoirAxis{340.0f, 410.0f, 480.0f}, screenAxis{335.0f, 405.0f, 475.0f};

    // The 27 curves of the solved stage, computed once per process.
    static const PowerTubeCurves& powerTable();
};

} // namespace QN::ZRB::FX::VN3
