#pragma once

namespace QN::ZRB::TK
{

// Four floats that arithmetic treats lane by lane (one SSE register), with the same rounding as one lane
// at a time.
using Float4 = float __attribute__((vector_size(16)));

} // namespace QN::ZRB::TK
