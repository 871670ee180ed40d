#include "dsp/blocks/filters/EllipticRateChangeFilter.h"
#include "dsp/blocks/filters/EllipticLowpass8.h"
#include "tests/dsp/blocks/UniformNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

using namespace QN::ZRB::TK;

// The chunked system is the four sections in series: over noise, at both rates it serves, the two differ by
// float rounding only (far under anything audible, -100 dB of the output), and the output is the same for
// any block split.
TEST(EllipticRateChangeFilter, IsTheSectionCascadeForAnySplit)
{
    for (const float fs : {44100.0f, 96000.0f})
    {
        std::array<BiquadSection, 4> sections{};
        for (auto& s : sections)
            s.init();
        designEllipticLowpass8(sections, fs);
        EllipticRateChangeFilter whole, split;
        whole.design(fs);
        split.design(fs);
        const std::vector<float> x = uniformNoise(3000, 11u);
        std::vector<float> cascade = x, y(x.size()), z = x;
        for (BiquadSection& s : sections)
            s.process(cascade.data(), cascade.data(), int(cascade.size()));
        whole.process(x.data(), y.data(), int(x.size()));
        double error = 0.0, power = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            error += double(y[i] - cascade[i]) * double(y[i] - cascade[i]);
            power += double(cascade[i]) * double(cascade[i]);
        }
        EXPECT_LT(10.0 * std::log10(error / power), -100.0) << fs;
        const int sizes[] = {1, 2, 3, 15, 16, 17, 64, 5, 256};
        for (size_t pos = 0, which = 0; pos < z.size();)
        {
            const int n = int(std::min<size_t>(size_t(sizes[which++ % std::size(sizes)]), z.size() - pos));
            split.process(z.data() + pos, z.data() + pos, n);
            pos += size_t(n);
        }
        for (size_t i = 0; i < z.size(); ++i)
            ASSERT_EQ(y[i], z[i]) << fs << " " << i;
    }
}
