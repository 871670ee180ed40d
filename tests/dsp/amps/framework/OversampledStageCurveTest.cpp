#include "dsp/amps/framework/OversampledStageCurve.h"

#include "dsp/blocks/filters/FilterDesigners.h"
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

    for (const int split : {1, 2, 7, 16, 33, 64, 65, 333, 1500})
    {
        OversampledStageCurve stage;
        loadCurve(stage);
        std::vector<float> y = x;
        for (size_t at = 0; at < y.size(); at += size_t(split))
            stage.process(y.data() + at, int(std::min(size_t(split), y.size() - at)), true);
        EXPECT_EQ(y, expected) << "blocks of " << split;
    }
}

// A stage fed through a first-order section plays as the section run over the block, then the stage:
// exactly at the base rate, within the -60 dB bound at 4x (where the section's steps may fuse), whatever
// the blocks; the section keeps its state from block to block.
TEST(OversampledStageCurve, AnInputSectionPlaysAsTheSectionThenTheStage)
{
    const std::vector<float> x = chirp(1500, 2.0f);
    float b[3], a[2];
    TK::designOnePoleHighpass(b, a, 1.0f, 200.0f, 48000.0f);
    for (const bool oversampled : {false, true})
    {
        OversampledStageCurve single;
        loadCurve(single);
        TK::FirstOrderSection section;
        section.setCoefficients(b, a);
        std::vector<float> expected(x.size());
        section.process(x.data(), expected.data(), int(x.size()));
        single.process(expected.data(), int(expected.size()), oversampled);
        for (const int split : {1, 7, 16, 33, 64, 333})
        {
            OversampledStageCurve stage;
            loadCurve(stage);
            TK::FirstOrderSection input;
            input.setCoefficients(b, a);
            std::vector<float> y(x.size());
            for (size_t at = 0; at < y.size(); at += size_t(split))
                stage.process(x.data() + at, y.data() + at, int(std::min(size_t(split), y.size() - at)),
                              oversampled, input);
            if (!oversampled)
            {
                EXPECT_EQ(y, expected) << "blocks of " << split;
                continue;
            }
            double error = 0.0, level = 0.0;
            for (size_t t = 0; t < y.size(); ++t)
            {
                error += double(y[t] - expected[t]) * double(y[t] - expected[t]);
                level += double(expected[t]) * double(expected[t]);
            }
            EXPECT_LT(10.0 * std::log10(error / level), -60.0) << "blocks of " << split;
        }
    }
}
