#pragma once

#include <array>

namespace QN::ZRB::FX::VN3
{

// The '65 reverb amp's triode stages as static curves from grid volts (relative to the bias, -10..10 V,
// 1001 points) to the plate's voltage change (inverting): flat below the range, the curve's own slope
// above it.
struct Calder65OrielTriodeCurve
{
    static constexpr int points = 1001;
    static constexpr float low = -10.0f, high = 10.0f;
    std::array<float, points> values;
    float slopeAbove;
};

// The first and second stage of both channels and the Vibrato channel's reverb recovery stage.
const Calder65OrielTriodeCurve& calder65OrielFirstTriode();
const Calder65OrielTriodeCurve& calder65OrielSecondTriode();
const Calder65OrielTriodeCurve& calder65OrielRecoveryTriode();

} // namespace QN::ZRB::FX::VN3
