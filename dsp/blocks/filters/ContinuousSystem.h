#pragma once

#include <array>

namespace QN::ZRB::FX::VN3
{

// A continuous single-input single-output linear system dx/dt = A x + B u,
// y = C x + D u of N states.
template <int N>
struct ContinuousSystem
{
    std::array<std::array<double, N>, N> a{};
    std::array<double, N> b{};
    std::array<double, N> c{};
    double d = 0.0;
};

} // namespace QN::ZRB::FX::VN3
