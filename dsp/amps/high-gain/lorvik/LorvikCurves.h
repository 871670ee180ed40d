#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/amps/framework/StoredCurve.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The stored curves both Lorvik heads share: the inverting triode curve of their six preamp stages and
// the solved push-pull pentode stage over its drive and the two supply node voltages.
struct LorvikCurves
{
    static constexpr int triodePoints = 1601;
    static constexpr float triodeLo = -1.107007f, triodeHi = 1.845012f;
    // Flat below x = -0.91697 (the grid's first 104 entries): the stage is cut off there.
    static constexpr float triodeCutoff = 0.8209310f;

    static constexpr int powerPoints = 1001;
    static constexpr float driveLo = -2.0f, driveHi = 2.0f;
    static constexpr std::array<float, 3> plateAxis{400.0f, 480.0f, 550.0f}, screenAxis{395.0f, 475.0f, 545.0f};

    // The triode curve through its known points, flat beyond both ends.
    static const StoredCurve& triode();
    // The nine power-stage curves: the middle one through its known points, the lowest and highest
    // supplies saturating lower and higher; currents scaled from the middle curve's.
    static const PowerTubeCurves& power();
};

} // namespace QN::ZRB::FX::VN3
