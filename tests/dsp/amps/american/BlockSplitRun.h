#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3::BlockSplitRun
{

// Runs `length` samples as blocks of blockLength, none crossing redesignAt, where redesign() is called
// first; process(start, count) runs each block.
template <typename Redesign, typename Process>
void inBlocks(int length, int blockLength, int redesignAt, Redesign redesign, Process process)
{
    for (int start = 0; start < length;)
    {
        if (start == redesignAt) redesign();
        const int end = std::min({start + blockLength, length, start < redesignAt ? redesignAt : length});
        process(start, end - start);
        start = end;
    }
}

inline float peakOf(const std::vector<float>& v)
{
    float peak = 0.0f;
    for (float x : v)
        peak = std::max(peak, std::abs(x));
    return peak;
}

// Every sample of out within float rounding (1e-5 of the peak) of expected's.
inline void expectRoundingClose(const std::vector<float>& out, const std::vector<float>& expected)
{
    const float peak = peakOf(expected);
    ASSERT_GT(peak, 0.1f); // the network is heard
    for (size_t t = 0; t < expected.size(); ++t)
        ASSERT_NEAR(out[t], expected[t], 1e-5f * peak) << t;
}

} // namespace QN::ZRB::FX::VN3::BlockSplitRun
