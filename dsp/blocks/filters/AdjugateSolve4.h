#pragma once

#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

using Double4 = double __attribute__((vector_size(32))); // four doubles in the lanes of one vector
using Matrix4 = std::array<std::array<double, 4>, 4>;

// The adjugate of m and its determinant, both from the 2 x 2 minors of the upper and of the lower two rows.
struct Adjugate4
{
    Matrix4 adjugate;
    double determinant;
};
[[gnu::always_inline]] inline Adjugate4 adjugate4(const Matrix4& m)
{
    const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1], s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2],
                 s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3], s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2],
                 s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3], s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1], c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2],
                 c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3], c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2],
                 c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3], c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const double determinant = (s0 * c5 - s1 * c4) + (s2 * c3 + s3 * c2) + (s5 * c0 - s4 * c1);
    const Matrix4 adjugate = {{
        {m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3, -m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3,
         m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3, -m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3},
        {-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1, m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1,
         -m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1, m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1},
        {m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0, -m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0,
         m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0, -m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0},
        {-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0, m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0,
         -m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0, m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0},
    }};
    return {adjugate, determinant};
}

// adj rhs scaled by the inverse of the determinant; adj by columns scaled by it; whether the lanes are finite
// (their sum is).
[[gnu::always_inline]] inline Double4 adjugateProduct(const Matrix4& adjugate, double inverse,
                                                      const Double4& rhs)
{
    Double4 result;
#pragma GCC unroll 4
    for (int r = 0; r < 4; ++r)
        result[r] = inverse * ((adjugate[r][0] * rhs[0] + adjugate[r][1] * rhs[1]) +
                               (adjugate[r][2] * rhs[2] + adjugate[r][3] * rhs[3]));
    return result;
}
[[gnu::always_inline]] inline std::array<Double4, 4> adjugateColumns(const Matrix4& adjugate, double inverse)
{
    std::array<Double4, 4> result;
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c)
        result[size_t(c)] = inverse * Double4{adjugate[0][size_t(c)], adjugate[1][size_t(c)],
                                              adjugate[2][size_t(c)], adjugate[3][size_t(c)]};
    return result;
}
[[gnu::always_inline]] inline bool allFinite4(const Double4& v)
{
    return std::isfinite((v[0] + v[1]) + (v[2] + v[3]));
}
[[gnu::always_inline]] inline bool allFinite4(const std::array<Double4, 4>& columns)
{
    return allFinite4((columns[0] + columns[1]) + (columns[2] + columns[3]));
}

// Solves m d = rhs as adj(m) rhs / det(m): the one division runs alongside the products instead of after a
// chain of pivots, which is what a sample waits for in a per-sample Newton solve. False on a zero
// determinant or a non-finite result. Meant for Jacobians close to -I (a valve's currents move their own
// port voltages little), far from singular.
[[gnu::always_inline]] inline bool solveLinear4(const Matrix4& m, const Double4& rhs, Double4& d)
{
    const auto [adjugate, determinant] = adjugate4(m);
    if (determinant == 0.0) return false;
    const Double4 result = adjugateProduct(adjugate, 1.0 / determinant, rhs);
    if (!allFinite4(result)) return false;
    d = result;
    return true;
}

// m^-1 by columns (column c the solve of the unit vector e_c, as solveLinear4 gives it): one adjugate and
// one division for all four. False on a zero determinant or a non-finite entry; meant for the same
// Jacobians as solveLinear4.
[[gnu::always_inline]] inline bool invertLinear4(const Matrix4& m, std::array<Double4, 4>& columns)
{
    const auto [adjugate, determinant] = adjugate4(m);
    if (determinant == 0.0) return false;
    const std::array<Double4, 4> result = adjugateColumns(adjugate, 1.0 / determinant);
    if (!allFinite4(result)) return false;
    columns = result;
    return true;
}

// Both from one adjugate: m^-1 by columns as invertLinear4 gives it and d as solveLinear4 gives it, the
// solve formed beside the division rather than after the inverse's entries. False where either refuses,
// leaving both untouched.
[[gnu::always_inline]] inline bool invertAndSolveLinear4(const Matrix4& m, const Double4& rhs,
                                                         std::array<Double4, 4>& columns, Double4& d)
{
    const auto [adjugate, determinant] = adjugate4(m);
    if (determinant == 0.0) return false;
    const double inverse = 1.0 / determinant;
    const Double4 solved = adjugateProduct(adjugate, inverse, rhs);
    const std::array<Double4, 4> result = adjugateColumns(adjugate, inverse);
    if (!(allFinite4(solved) && allFinite4(result))) return false;
    columns = result;
    d = solved;
    return true;
}

} // namespace QN::ZRB::TK
