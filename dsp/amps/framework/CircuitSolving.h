#pragma once

namespace QN::ZRB::FX::VN3
{

// How a circuit stage solves its nonlinear currents each sample: as the reference does (a damped Newton
// iteration from the previous sample's currents on the exact law), or from a prediction that lets a few
// plain Newton steps reach the same tolerance.
enum class CircuitSolving
{
    reference,
    predicted,
};

} // namespace QN::ZRB::FX::VN3
