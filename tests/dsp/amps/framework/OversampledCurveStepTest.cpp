#include "dsp/amps/framework/OversampledCurveStep.h"

#include "dsp/blocks/filters/FilterSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using QN::ZRB::TK::FirstOrderSection;
using QN::ZRB::TK::TransferCurveTable;

namespace
{
// A tone whose level rises from -40 dB to four times the table's range over the first half, then holds:
// inside the table, then past both of its ends on most samples.
std::vector<float> drive(int length)
{
    const double half = 0.5 * length;
    std::vector<float> x;
    x.reserve(size_t(length));
    while (int(x.size()) < length)
    {
        const double t = double(x.size());
        const double level = std::pow(10.0, (-40.0 + 52.0 * std::min(1.0, t / half)) / 20.0);
        x.push_back(float(level * (std::sin(0.0392 * t) + 0.3 * std::sin(0.0589 * t + 1.0))));
    }
    return x;
}

struct Arctangent : TransferCurveTable
{
    Arctangent()
    {
        allocate(257, -3.0f, 3.0f);
        fillArctangent(0.05f, 0.1f);
    }
};

std::vector<float> throughStep(std::vector<float> x, int code, int split, bool endsOften)
{
    const Arctangent curve;
    OversampledCurveStep step;
    step.setEndsOften(endsOften);
    std::vector<float> scratch(2 * size_t(split));
    for (size_t at = 0; at < x.size(); at += size_t(split))
        step.process(curve, x.data() + at, int(std::min(size_t(split), x.size() - at)), code, scratch.data());
    return x;
}

FirstOrderSection section(float b0, float b1, float a1)
{
    FirstOrderSection s;
    s.init();
    s.setCoefficientValues(b0, b1, a1);
    return s;
}
} // namespace

// At 4x, the curve's reads past the table's ends in one pass give the same values as the reads lane by
// lane, and any split into blocks gives the same samples.
TEST(OversampledCurveStep, At4xEveryReadAndSplitGivesTheSameSamples)
{
    const std::vector<float> whole = throughStep(drive(20000), 2, 4096, false);
    for (const bool endsOften : {false, true})
        for (const int split : {1, 17, 64, 333})
            EXPECT_EQ(throughStep(drive(20000), 2, split, endsOften), whole)
                << "blocks of " << split << (endsOften ? ", ends often" : "");
}

// The base-rate steps given before and after the curve play as those steps run over the block before and
// after it, at every rate, within the sound bound (-60 dB of the peak): the 4x passes run the half-band
// sums in their own order.
TEST(OversampledCurveStep, StepsBeforeAndAfterPlayAsRunAroundTheCurve)
{
    for (const int code : {0, 1, 2})
    {
        const Arctangent curve;
        OversampledCurveStep around, beside;
        FirstOrderSection lowpass = section(0.2f, 0.2f, -0.6f), highpass = section(0.98f, -0.98f, -0.96f);
        FirstOrderSection lowpassBeside = lowpass, highpassBeside = highpass;
        std::vector<float> expected = drive(64 * 312), got = expected, scratch(128);
        float peak = 0.0f;
        for (size_t at = 0; at < expected.size(); at += 64)
        {
            float* block = expected.data() + at;
            lowpass.process(block, block, 64);
            around.process(curve, block, 64, code, scratch.data());
            highpass.process(block, block, 64);
            beside.process(
                curve, got.data() + at, 64, code, scratch.data(),
                [&](float v) { return lowpassBeside.tick(v); },
                [&](float v) { return highpassBeside.tick(v); });
        }
        for (float v : expected)
            peak = std::max(peak, std::fabs(v));
        ASSERT_GT(peak, 0.5f);
        for (size_t t = 0; t < got.size(); ++t)
            ASSERT_NEAR(got[t], expected[t], 1e-3f * peak) << "code " << code << ", sample " << t;
    }
}

// A section given to run after the curve gives, at every rate and for any split into blocks, the same samples
// as its own pass over each block after the step: its products round as in a build without fused
// multiply-adds, wherever the step runs it.
TEST(OversampledCurveStep, SectionAfterGivesItsOwnPassSamples)
{
    const Arctangent curve;
    for (const int code : {0, 1, 2})
        for (const int split : {64, 37})
        {
            OversampledCurveStep apart, beside;
            FirstOrderSection pass = section(0.98f, -0.98f, -0.96f), ticked = pass;
            std::vector<float> expected = drive(20000), got = expected, scratch(2 * size_t(split));
            for (size_t at = 0; at < expected.size(); at += size_t(split))
            {
                const int n = int(std::min(size_t(split), expected.size() - at));
                apart.process(curve, expected.data() + at, n, code, scratch.data());
                pass.process(expected.data() + at, expected.data() + at, n);
                beside.process(curve, got.data() + at, n, code, scratch.data(), ticked);
            }
            EXPECT_EQ(got, expected) << "code " << code << ", blocks of " << split;
        }
}
