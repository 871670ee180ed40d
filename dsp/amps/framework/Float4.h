#pragma once

namespace QN::ZRB::FX::VN3
{

// Four floats that arithmetic treats lane by lane (one SSE register): the power stage's state rows and
// the solved table's outputs, computed at once with the same rounding as one lane at a time.
using Float4 = float __attribute__((vector_size(16)));

} // namespace QN::ZRB::FX::VN3
