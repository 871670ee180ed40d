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

// Decimation gives the outputs of the full run at the kept samples, and interpolation the full run over the
// zero-stuffed input, both to the bit, for either phase and any block split (a block of odd length moves
// the phase of the next).
TEST(EllipticRateChangeFilter, HalvingFormsAreTheFullRunToTheBit)
{
    const int sizes[] = {1, 2, 3, 15, 16, 17, 64, 5, 256, 64, 64};
    for (const int phase : {0, 1})
    {
        EllipticRateChangeFilter full, decimator, interpolator;
        for (auto* f : {&full, &decimator, &interpolator})
            f->design(48000.0f);
        const std::vector<float> x = uniformNoise(3000, 7u), half = uniformNoise(1500, 9u);
        std::vector<float> y(x.size()), kept, stuffed(x.size(), 0.0f), fromStuffed(x.size());
        full.process(x.data(), y.data(), int(x.size()));
        for (size_t i = size_t(phase), k = 0; i < x.size(); i += 2, ++k)
        {
            kept.push_back(y[i]);
            stuffed[i] = half[k];
        }
        full.reset();
        full.process(stuffed.data(), fromStuffed.data(), int(x.size()));

        std::vector<float> decimated(kept.size() + 16, -1.0f), interpolated(x.size(), -1.0f);
        size_t written = 0, read = 0;
        for (size_t pos = 0, which = 0, p = size_t(phase); pos < x.size();)
        {
            const int n = int(std::min<size_t>(size_t(sizes[which++ % std::size(sizes)]), x.size() - pos));
            written += size_t(decimator.decimate(x.data() + pos, decimated.data() + written, n, int(p)));
            interpolator.interpolate(half.data() + read, interpolated.data() + pos, n, int(p));
            read += (size_t(n) + 1 - p) / 2;
            p ^= size_t(n) & 1;
            pos += size_t(n);
        }
        ASSERT_EQ(written, kept.size()) << phase;
        for (size_t k = 0; k < kept.size(); ++k)
            ASSERT_EQ(decimated[k], kept[k]) << phase << " " << k;
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ(interpolated[i], fromStuffed[i]) << phase << " " << i;
    }
}
