/*
 * Scales a buffer in place by cosine-sum windows; a shape that is neither full nor falling gives
 * the rising half.
 */
#include "dsp/blocks/fft/Windows.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{

void applyHannWindow(float* buffer, int n, int shape)
{
    constexpr double pi = std::numbers::pi;
    const double k = shape == fullWindow ? 2.0 : 1.0;
    // Full window, n = 4: factors 0, 0.5, 1, 0.5; the closing zero would fall at i = n.
    const double phase = shape == fallingHalf ? 0.0 : pi;
    for (int i = 0; i < n; ++i)
        buffer[i] *= float(0.5 + 0.5 * std::cos(pi * i * k / n + phase));
}

void applyBlackmanHarrisWindow(float* buffer, int n, int shape)
{
    constexpr double pi = std::numbers::pi;
    const double m = shape == fullWindow ? 2.0 : 1.0;
    // The falling half starts at pi, where the four terms below add up to 1.
    const double offset = shape == fallingHalf ? pi : 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double c = pi * i / n + offset;
        buffer[i] *= float(0.35875 - 0.48829 * std::cos(m * c) + 0.14128 * std::cos(2.0 * m * c) -
                           0.01168 * std::cos(3.0 * m * c));
    }
}

} // namespace QN::ZRB::TK
