#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/amps/framework/UnfusedTick.h"
#include "dsp/blocks/convolution/SimdKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB;
using FX::VN3::OversampledCurveStep;

namespace
{
// A section before and one after the curve's 4x pass, all in one pass of the fused-multiply-add clone.
VANTOR_LATENCY_BOUND void runInOnePass(OversampledCurveStep& step, const TK::TransferCurveTable& curve,
                                       TK::FirstOrderSection& before, TK::FirstOrderSection& after, float* x,
                                       int n)
{
    const auto into = [&before](float v) { return FX::VN3::unfusedTick(before, v); };
    const auto outOf = [&after](float v) { return FX::VN3::unfusedTick(after, v); };
    step.process4x(curve, x, n, into, outOf);
}

void shelves(TK::FirstOrderSection& before, TK::FirstOrderSection& after)
{
    before.setCoefficientValues(1.7f, -1.61f, -0.93f);
    after.setCoefficientValues(0.31f, 0.29f, -0.97f);
    before.clearState();
    after.clearState();
}
} // namespace

// The sections run beside the 4x pass give exactly the samples (and states) of the sections run over each
// block around the plain 4x pass, over blocks of odd sizes, with the signal often beyond the table's range.
TEST(OversampledCurveStep, SectionsRunInTheFourTimesPassGiveTheBlockSamplesExactly)
{
    TK::TransferCurveTable curve;
    curve.allocate(257, -3.0f, 2.0f);
    curve.fillArctangent(0.0f, -0.3f);
    std::vector<float> in(2000);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 4.0f * std::sin(0.013f * float(i)) + 0.5f * std::sin(0.41f * float(i));

    OversampledCurveStep plain, fused;
    TK::FirstOrderSection plainBefore, plainAfter, fusedBefore, fusedAfter;
    shelves(plainBefore, plainAfter);
    shelves(fusedBefore, fusedAfter);
    std::vector<float> expected = in, got = in, scratch(2 * in.size());
    const int sizes[] = {1, 2, 3, 0, 64, 5, 37};
    for (int pos = 0, k = 0; pos < int(in.size()); pos += sizes[k], k = (k + 1) % 7)
    {
        const int n = std::min(sizes[k], int(in.size()) - pos);
        float* block = expected.data() + pos;
        plainBefore.process(block, block, n);
        plain.process(curve, block, n, 2, scratch.data());
        plainAfter.process(block, block, n);
        runInOnePass(fused, curve, fusedBefore, fusedAfter, got.data() + pos, n);
    }
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "sample " << i;
    EXPECT_EQ(fusedBefore.s[0], plainBefore.s[0]);
    EXPECT_EQ(fusedAfter.s[0], plainAfter.s[0]);
}
