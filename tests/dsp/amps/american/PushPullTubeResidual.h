#pragma once

#include "dsp/amps/framework/Calder57PushPullTubes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace PushPullTest
{
// The largest difference between the push-pull tube laws at the circuit's port voltages and the tube
// currents it settled on: v = D x + E u + F i holds at every sample of the trapezoidal rule.
template <typename Stage> double tubeResidual(const Stage& stage)
{
    const auto& m = stage.circuit();
    using Model = std::remove_cvref_t<decltype(m)>;
    constexpr int states = Model::order, ports = Model::ports;
    std::array<double, ports> v{};
    for (int r = 0; r < ports; ++r)
    {
        for (int c = 0; c < states; ++c)
            v[size_t(r)] += m.D[r * states + c] * m.x[c];
        for (int c = 0; c < 4; ++c)
            v[size_t(r)] += m.E[r * 4 + c] * m.uPrev[c];
        for (int c = 0; c < 5; ++c)
            v[size_t(r)] += m.F[r * 5 + c] * m.i[c];
    }
    const auto law = QN::ZRB::FX::VN3::pushPullPentodes(v);
    return std::max(std::abs(law.f[0] - m.i[1]), std::abs(law.f[1] - m.i[3]));
}
} // namespace PushPullTest
