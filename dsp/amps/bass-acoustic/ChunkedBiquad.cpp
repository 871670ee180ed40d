#include "dsp/amps/bass-acoustic/ChunkedBiquad.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Real poles closer than this, and complex ones nearer the real axis than the second, run in the
// transposed form's states: the bases below grow ill-conditioned as the poles meet.
constexpr double minPoleSpacing = 1e-2, minResonance = 1e-6;
} // namespace

void ChunkedBiquad::setCoefficients(const float* b, const float* a)
{
    chunks.closeChunk(system);
    const double a1 = a[0], a2 = a[1], b0 = b[0];
    // The transposed form's states s: s0' = -a1 s0 + s1 + beta0 u, s1' = -a2 s0 + beta1 u, y = s0 + b0 u.
    const double beta0 = double(b[1]) - a1 * b0, beta1 = double(b[2]) - a2 * b0;
    const double discriminant = a1 * a1 - 4.0 * a2;
    Chunks::System next{};
    Matrix toNext{}, fromNext{}; // the run's new state from s, and s from it
    if (discriminant > minPoleSpacing * minPoleSpacing)
    {
        // Modes z with s = T z, T = [1 1; -p2 -p1]: y = z0 + z1 + b0 u.
        const double root = std::sqrt(discriminant);
        const double p1 = 0.5 * (root - a1), p2 = 0.5 * (-root - a1), det = p2 - p1;
        next.a = {{{p1, 0.0}, {0.0, p2}}};
        next.b = {(-p1 * beta0 - beta1) / det, (p2 * beta0 + beta1) / det};
        next.c = {1.0, 1.0};
        fromNext = {{{1.0, 1.0}, {-p2, -p1}}};
        toNext = {{{-p1 / det, -1.0 / det}, {p2 / det, 1.0 / det}}};
    }
    else if (discriminant < -minResonance * minResonance)
    {
        // Poles sigma +- i omega as a rotation with s = T z, T = [1 0; -sigma omega]: y = z0 + b0 u.
        const double sigma = -0.5 * a1, omega = 0.5 * std::sqrt(-discriminant);
        next.a = {{{sigma, omega}, {-omega, sigma}}};
        next.b = {beta0, (sigma * beta0 + beta1) / omega};
        next.c = {1.0, 0.0};
        fromNext = {{{1.0, 0.0}, {-sigma, omega}}};
        toNext = {{{1.0, 0.0}, {sigma / omega, 1.0 / omega}}};
    }
    else
    {
        next.a = {{{-a1, 1.0}, {-a2, 0.0}}};
        next.b = {beta0, beta1};
        next.c = {1.0, 0.0};
        fromNext = toNext = {{{1.0, 0.0}, {0.0, 1.0}}};
    }
    next.d = b0;
    Matrix carry{};
    for (size_t r = 0; r < 2; ++r)
        for (size_t c = 0; c < 2; ++c)
            carry[r][c] = toNext[r][0] * toSection[0][c] + toNext[r][1] * toSection[1][c];
    chunks.mapState(carry);
    system = next;
    toSection = fromNext;
    chunks.design(system);
}

} // namespace QN::ZRB::FX::VN3
