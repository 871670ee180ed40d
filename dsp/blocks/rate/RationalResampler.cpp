/*
 * Places both signals on one fine grid, inputs l steps apart and outputs m steps apart, and sums
 * the inputs around each output through a tabulated kernel. init has to come before process, which
 * refills the table for its own pair of rates, so one object can serve different ratios within the
 * size allotted.
 */
#include "dsp/blocks/rate/RationalResampler.h"

#include "dsp/blocks/rate/GreatestCommonDivisor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace QN::ZRB::TK
{

void RationalResampler::init(int crossings, float maxRate)
{
    zeroCrossings = crossings;
    rate = maxRate;
    table.assign(static_cast<size_t>(std::floor(static_cast<double>(crossings) * maxRate)), 0.0f);
    prepared = true;
}

void RationalResampler::release()
{
    table.clear();
    table.shrink_to_fit();
    prepared = false;
}

bool RationalResampler::process(const float* in, int inCount, float* out, int outCount, float rateIn,
                                float rateOut)
{
    // Dividing out the common factor keeps the kernel short: 44100 to 48000 has g = 300, hence l =
    // 160 and m = 147.
    const auto g = static_cast<int64_t>(greatestCommonDivisor(static_cast<uint32_t>(std::lround(rateIn)),
                                                              static_cast<uint32_t>(std::lround(rateOut))));
    const int64_t l = g == 0 ? 0 : static_cast<int64_t>(rateOut) / g;
    const int64_t m = g == 0 ? 0 : static_cast<int64_t>(rateIn) / g;
    const int64_t n = zeroCrossings * l;
    if (!prepared || l <= 0 || n > static_cast<int64_t>(table.size()))
    {
        std::fill(out, out + outCount, 0.0f);
        return false;
    }

    // sin(x) / x cannot be evaluated at 0, so its limit is set by hand; only one side is stored
    // because the kernel is symmetric.
    table[0] = 1.0f;
    for (int64_t i = 1; i < n; ++i)
    {
        // Whole input samples away from the centre the sinc is exactly zero.
        if (i % l == 0)
        {
            table[static_cast<size_t>(i)] = 0.0f;
            continue;
        }
        const double x = std::numbers::pi * static_cast<double>(i) / static_cast<double>(l);
        const double window =
            0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
        table[static_cast<size_t>(i)] = static_cast<float>(std::sin(x) / x * window);
    }

    for (int i = 0; i < outCount; ++i)
    {
        const int64_t t = static_cast<int64_t>(i) * m;
        // At 44100 to 48000, output 1 has t = 147, 13 steps before input 1. Both bounds keep |t -
        // j * l| below n, within the entries just written.
        const int64_t j0 = std::max<int64_t>(0, (t - n) / l + 1);
        const int64_t j1 = std::min<int64_t>(inCount - 1, (t + n - 1) / l);
        float sum = 0.0f;
        for (int64_t j = j0; j <= j1; ++j)
            sum += in[j] * table[static_cast<size_t>(std::abs(t - j * l))];
        out[i] = sum;
    }
    return true;
}

} // namespace QN::ZRB::TK
