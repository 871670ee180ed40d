#include "dsp/amps/framework/CurveStepPass.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
// A chirp rising from nothing past both ends of the curve's table.
std::vector<float> chirp(int length)
{
    std::vector<float> x(size_t(length), 0.0f);
    for (int t = 0; t < length; ++t)
        x[size_t(t)] = float(6.0 * t / length * std::sin(0.003 * t + 3.0e-6 * double(t) * t));
    return x;
}

// A curve stage and the sections ahead of it: a gain, a resonant low-pass and a high-pass.
struct Chain
{
    OversampledStageCurve stage;
    TK::BiquadSection lowpass{};
    TK::FirstOrderSection highpass{};

    Chain()
    {
        stage.table.allocate(401, -2.0f, 2.0f);
        stage.table.fillArctangent(0.02f, 0.05f);
        lowpass.init();
        highpass.init();
        float b[3], a[2];
        TK::designBiquadLowpass(b, a, 1.0f, 3000.0f, 2.0f, 48000.0f);
        lowpass.setCoefficients(b, a);
        TK::designOnePoleHighpass(b, a, 1.0f, 40.0f, 48000.0f);
        highpass.setCoefficients(b, a);
    }

    // x through the chain in blocks of `split`, in place, as processIntoCurve or processInSeries runs it.
    void run(std::vector<float>& x, int split, bool oversampled, bool intoCurve)
    {
        for (size_t at = 0; at < x.size(); at += size_t(split))
        {
            const int n = int(std::min(size_t(split), x.size() - at));
            StageCurveStep curve(stage, oversampled);
            TK::GainStep gain{1.7f};
            float* s = x.data() + at;
            if (intoCurve)
                processIntoCurve(s, s, n, curve, gain, lowpass, highpass);
            else
                TK::processInSeries(s, s, n, gain, lowpass, highpass, curve);
            curve.keep();
        }
    }
};
} // namespace

// Three samples at once give every sample the numbers of the pass that takes them one at a time,
// wherever a block starts or ends, at 4x and at the base rate.
TEST(CurveStepPass, PlaysAsTheSectionsAndTheCurveInSeries)
{
    const std::vector<float> x = chirp(1500);
    for (const bool oversampled : {true, false})
    {
        Chain reference;
        std::vector<float> expected = x;
        reference.run(expected, int(x.size()), oversampled, false);
        for (const int split : {1, 2, 3, 7, 64, 65, 1500})
        {
            Chain chain;
            std::vector<float> y = x;
            chain.run(y, split, oversampled, true);
            EXPECT_EQ(y, expected) << "blocks of " << split << (oversampled ? " at 4x" : " at the rate");
        }
    }
}
