#pragma once

namespace QN::ZRB::TK
{

// sin(r) for |r| <= pi/2 by its Taylor series to degree 13, within 1.5e-7 of the sine there: a
// per-sample sine for shapers whose argument is already limited, without a library call.
// T is float or a vector of floats (Float4), each lane then with the arithmetic of one float.
template <typename T> T sineWithinQuarterTurn(T r)
{
    const T r2 = r * r;
    T p = T{} + 1.6059044e-10f;
    p = p * r2 - 2.5052108e-8f;
    p = p * r2 + 2.7557319e-6f;
    p = p * r2 - 0.0001984127f;
    p = p * r2 + 0.008333334f;
    p = p * r2 - 0.16666667f;
    p = p * r2 + 1.0f;
    return r * p;
}

} // namespace QN::ZRB::TK
