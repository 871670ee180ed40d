#pragma once

namespace QN::ZRB::FX::VN3
{

// Three-halves-power current law of a tube diode: K v^1.5 for v > 0, 0 below.
// The perveance K is chosen by type (0..3; any other type a small default).
float childLangmuirCurrent(int type, float v);

} // namespace QN::ZRB::FX::VN3
