#pragma once

namespace QN::ZRB::FX::VN3
{

// How a power stage solves its tube currents each sample: as the reference does (Newton from the previous
// sample's currents on the exact steps), or from a prediction of the currents on a fused linear step, a
// sample the prediction does not settle solved again the exact way.
enum class CircuitSolving
{
    reference,
    predicted,
};

} // namespace QN::ZRB::FX::VN3
