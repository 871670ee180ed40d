#include "dsp/amps/framework/OversampledStageCurve.h"

#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
// A chirp whose level rises linearly from nothing to three times the table's reach: inside the table at
// first, past both of its ends later.
std::vector<float> chirp(int length, float reach)
{
    std::vector<float> x(static_cast<size_t>(length));
    for (int t = 0; t < length; ++t)
    {
        const double phase = 0.002 * t + 2.0e-6 * double(t) * t;
        x[size_t(t)] = float(3.0 * reach * t / length * std::sin(phase));
    }
    return x;
}

void loadCurve(OversampledStageCurve& stage)
{
    stage.table.allocate(401, -2.0f, 2.0f);
    stage.table.fillArctangent(0.02f, 0.05f);
}
} // namespace

// At 4x every sample passes the same interpolation, curve read and decimation as when the stage takes
// one sample at a time, wherever a block starts or a run inside it ends.
TEST(OversampledStageCurve, At4xEverySplitStepsEachSampleAsOnItsOwn)
{
    const std::vector<float> x = chirp(1500, 2.0f);
    OversampledStageCurve single;
    loadCurve(single);
    std::vector<float> expected = x;
    TK::HalfbandOversampler4x oversampler(single.up, single.down);
    for (float& v : expected)
        v = oversampler.apply(v, [&single](TK::Float4 four) { return single.table.lookup(four); });

    for (const int split : {1, 2, 7, 64, 65, 333, 1500})
    {
        OversampledStageCurve stage;
        loadCurve(stage);
        std::vector<float> y = x;
        for (size_t at = 0; at < y.size(); at += size_t(split))
            stage.process(y.data() + at, int(std::min(size_t(split), y.size() - at)), true);
        EXPECT_EQ(y, expected) << "blocks of " << split;
    }
}
