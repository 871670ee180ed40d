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

// x for |x| <= 4 pi brought within half a turn of 0 by whole turns and folded into a quarter turn
// (sin(pi - r) = sin(r)): the argument for sineWithinQuarterTurn, with the sign of sin(x). NaN stays NaN.
inline float quarterTurnOf(float x)
{
    constexpr float pi = 3.14159265f, twoPi = 6.28318531f, halfPi = 1.57079633f;
    float r = x > pi ? x - twoPi : (x < -pi ? x + twoPi : x);
    r = r > pi ? r - twoPi : (r < -pi ? r + twoPi : r);
    return r > halfPi ? pi - r : (r < -halfPi ? -pi - r : r);
}

// sin(x) for |x| <= 4 pi, within 1e-6 of the sine. NaN gives NaN.
inline float sineWithinTwoTurns(float x)
{
    return sineWithinQuarterTurn(quarterTurnOf(x));
}

} // namespace QN::ZRB::TK
