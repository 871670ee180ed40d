#include "dsp/blocks/filters/BiquadPairCascade.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// Peaks, shelves and a low-pass of widely different corners, a few Hz among them, at 96 kHz.
template <size_t Count> std::array<BiquadSectionD, Count> designs()
{
    std::array<BiquadSectionD, Count> sections;
    for (size_t k = 0; k < Count; ++k)
    {
        double b[3], a[2];
        const float hz = 4.0f * std::pow(3.1f, float(k));
        if (k % 3 == 0)
            designBiquadPeakD(b, a, 1.0f, 6.0f - float(k), hz, 0.7f, 96000.0f);
        else if (k % 3 == 1)
            designBiquadLowShelfD(b, a, 1.0f, -4.0f, hz, 0.8f, 96000.0f);
        else
        {
            float bf[3], af[2];
            designBiquadLowpass(bf, af, 1.0f, std::min(hz, 30000.0f), 0.9f, 96000.0f);
            std::copy(bf, bf + 3, b);
            std::copy(af, af + 2, a);
        }
        sections[k].setCoefficients(b, a);
    }
    return sections;
}

// Count is 2 Pairs, or 2 Pairs - 1 for a cascade of an odd number of sections.
template <int Pairs, size_t Count = 2 * Pairs> void expectSectionAfterSection(const std::vector<int>& blocks)
{
    auto sequential = designs<Count>();
    auto paired = sequential;
    std::vector<float> x(1500);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.013f * float(i)) + (i % 41 == 0 ? 0.7f : 0.0f);
    std::vector<float> expected = x, got = x;
    for (auto& s : sequential)
        s.process(expected.data(), expected.data(), int(x.size()));
    for (float& v : expected)
        v = 0.5f * v + 0.25f;
    int pos = 0;
    for (size_t b = 0; pos < int(x.size()); ++b)
    {
        const int n = std::min(blocks[b % blocks.size()], int(x.size()) - pos);
        BiquadPairCascade<Pairs>::run(paired.data(), int(Count), got.data() + pos, n,
                                      [](float v) { return 0.5f * v + 0.25f; });
        pos += n;
    }
    EXPECT_EQ(got, expected);
    for (size_t k = 0; k < paired.size(); ++k)
    {
        EXPECT_EQ(paired[k].s[0], sequential[k].s[0]) << "section " << k;
        EXPECT_EQ(paired[k].s[1], sequential[k].s[1]) << "section " << k;
    }
}
} // namespace

// Blocks shorter than the wavefront, as long as it and longer, and empty ones give exactly what the
// sections give one after the other, and leave the same states; so does an odd number of sections.
TEST(BiquadPairCascade, EveryBlockSplitEqualsOneSectionAfterTheOther)
{
    const std::vector<std::vector<int>> splits = {{1}, {7}, {8}, {17, 0, 3}, {64}, {333, 9}, {1500}};
    for (const auto& blocks : splits)
    {
        SCOPED_TRACE(testing::Message() << "first block " << blocks.front());
        expectSectionAfterSection<1>(blocks);
        expectSectionAfterSection<4>(blocks);
        expectSectionAfterSection<1, 1>(blocks);
        expectSectionAfterSection<2, 3>(blocks);
    }
}
