#pragma once

#include "dsp/amps/framework/StoredCurve.h"

#include <array>
#include <span>

namespace QN::ZRB::FX::VN3::CorwinStageCurves
{

// The head's five inverting tube stage curves, each 1301 points over [-6, 20]: the four of the two
// four-stage channels (the first also opens the two-stage channel) and the second stage of the
// two-stage channel.
extern const StoredCurve first;
extern const StoredCurve second;
extern const StoredCurve third;
extern const StoredCurve fourth;
extern const StoredCurve channel2;

// The two-stage channel's drive networks follow its Gain through smooth tables of 1000 points over
// [0.001, 1], held at their ends: a section gain or a pole in rad/s, given by its known points.
inline constexpr int gainTablePoints = 1000;
inline constexpr float gainTableLo = 0.001f, gainTableHi = 1.0f;

// Per drive mode: the first-order section's gain, then its poles (four in mode 0, two in modes 1 and 2).
extern const std::array<std::span<const CurveAnchor>, 5> mode0Tables;
extern const std::array<std::span<const CurveAnchor>, 3> mode1Tables;
extern const std::array<std::span<const CurveAnchor>, 3> mode2Tables;
// The tables of mode 0, 1 or 2.
std::span<const std::span<const CurveAnchor>> modeTables(int mode);

} // namespace QN::ZRB::FX::VN3::CorwinStageCurves
