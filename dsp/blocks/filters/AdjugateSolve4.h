#pragma once

#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

using Double4 = double __attribute__((vector_size(32))); // four doubles in the lanes of one vector
using Matrix4 = std::array<std::array<double, 4>, 4>;

// Solves m d = rhs as adj(m) rhs / det(m), both from the 2 x 2 minors of the upper and of the lower two
// rows: the one division runs alongside the products instead of after a chain of pivots, which is what a
// sample waits for in a per-sample Newton solve. False on a zero determinant or a non-finite result.
// Meant for Jacobians close to -I (a valve's currents move their own port voltages little), far from
// singular.
[[gnu::always_inline]] inline bool solveLinear4(const Matrix4& m, const Double4& rhs, Double4& d)
{
    const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1], s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2],
                 s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3], s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2],
                 s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3], s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1], c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2],
                 c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3], c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2],
                 c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3], c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const double determinant = (s0 * c5 - s1 * c4) + (s2 * c3 + s3 * c2) + (s5 * c0 - s4 * c1);
    if (determinant == 0.0) return false;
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
    const double inverse = 1.0 / determinant;
    Double4 result;
#pragma GCC unroll 4
    for (int r = 0; r < 4; ++r)
        result[r] = inverse * ((adjugate[r][0] * rhs[0] + adjugate[r][1] * rhs[1]) +
                               (adjugate[r][2] * rhs[2] + adjugate[r][3] * rhs[3]));
    if (!std::isfinite((result[0] + result[1]) + (result[2] + result[3]))) return false;
    d = result;
    return true;
}

} // namespace QN::ZRB::TK
