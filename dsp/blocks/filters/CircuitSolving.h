#pragma once

namespace QN::ZRB::FX::VN3
{

// How a circuit solves its elements each sample: as the reference does (Newton from the previous sample's
// currents on the exact steps, or the exact read of a sheared element table), or the fast way that is
// measured against it (from a prediction of the currents on a fused linear step, a sample the prediction
// does not settle solved again the exact way; or evenly spaced samples of the sheared table).
enum class CircuitSolving
{
    reference,
    predicted,
};

} // namespace QN::ZRB::FX::VN3
