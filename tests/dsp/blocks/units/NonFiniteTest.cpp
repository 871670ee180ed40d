#include "dsp/blocks/units/NonFinite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace QN::ZRB::TK;

// A NaN or an infinity is found, and replaced by 0, wherever it lies in a block: in any of the four lanes
// the check reads at a time or in the samples after the last whole four. The largest finite float and a
// denormal are finite.
TEST(NonFinite, FoundAndReplacedAnywhereInTheBlock)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float bad[] = {std::nanf(""), inf, -inf};
    for (int n : {1, 3, 4, 5, 8, 9})
    {
        const auto count = size_t(n);
        std::vector<float> clean(count, std::numeric_limits<float>::max());
        clean[0] = std::numeric_limits<float>::denorm_min();
        EXPECT_TRUE(allFinite(clean.data(), n));
        EXPECT_EQ(0, replaceNonFinite(clean.data(), size_t(n)));
        for (int at = 0; at < n; ++at)
            for (float value : bad)
            {
                std::vector<float> x = clean, y(count, 1.0f);
                x[size_t(at)] = value;
                EXPECT_FALSE(allFinite(x.data(), n)) << n << " samples, " << value << " at " << at;
                EXPECT_EQ(1, copyReplacingNonFinite(x.data(), y.data(), size_t(n)));
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ(i == at ? 0.0f : clean[size_t(i)], y[size_t(i)]) << n << " samples, at " << at;
            }
    }
    std::vector<float> all(7, inf);
    EXPECT_EQ(7, replaceNonFinite(all.data(), all.size()));
    EXPECT_TRUE(allFinite(all.data(), 7));
}
