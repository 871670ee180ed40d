#include "dsp/blocks/filters/EllipticLowpass8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

using namespace QN::ZRB::TK;

// The block form runs the four sections side by side; it must give the per-sample cascade's samples and
// states exactly, for every block length (shorter than the lanes' skew too) and in place.
TEST(EllipticLowpass8, TheBlockCascadeIsTheSampleCascadeForAnySplit)
{
    std::array<BiquadSection, 4> perSample{}, block{};
    for (auto* sections : {&perSample, &block})
    {
        for (auto& s : *sections)
            s.init();
        designEllipticLowpass8(*sections, 48000.0f);
    }
    std::vector<float> x(2000);
    uint32_t noise = 7u;
    for (float& v : x)
    {
        noise = noise * 1664525u + 1013904223u;
        v = float(noise >> 8) / float(1u << 24) - 0.5f;
    }
    std::vector<float> expected(x.size()), y = x;
    for (size_t i = 0; i < x.size(); ++i)
        expected[i] = processCascade(perSample, x[i]);
    size_t pos = 0, which = 0;
    const int sizes[] = {1, 2, 3, 4, 5, 64, 7, 256};
    while (pos < y.size())
    {
        const int n = int(std::min<size_t>(size_t(sizes[which++ % std::size(sizes)]), y.size() - pos));
        processCascade(block, y.data() + pos, y.data() + pos, n);
        pos += size_t(n);
    }
    for (size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(expected[i], y[i]) << i;
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(perSample[k].s[0], block[k].s[0]) << k;
        EXPECT_EQ(perSample[k].s[1], block[k].s[1]) << k;
    }
}
