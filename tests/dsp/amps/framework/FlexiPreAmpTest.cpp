#include "dsp/amps/framework/SineKneeCurve.h"
#include "dsp/amps/framework/StaticClipperPreAmps.h"
#include "tests/dsp/amps/framework/PreAmpTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace PreAmpTestSupport;


TEST(SineKneeCurve, KneesLimitsAndSymmetry)
{
    const SineKneeCurve jcm800{0.96f, 0.24f, 0.96f, 0.24f};
    const SineKneeCurve ac30{1.1f, 0.2f, 1.0f, 0.2f};
    const SineKneeCurve varden{0.0f, 1.0f, 0.5f, 1.1f};
    struct Case
    {
        const SineKneeCurve& curve;
        float x, y;
    };
    const Case cases[] = {
        {jcm800, 0.96f, 0.96f}, {jcm800, 1.33699119f, 1.2f}, {jcm800, 5.0f, 1.2f},      {jcm800, -2.0f, -1.2f},
        {ac30, 1.0f, 1.0f},     {ac30, 2.0f, 1.3f},          {ac30, -2.0f, -1.2f},      {varden, 0.3f, std::sin(0.3f)},
        {varden, -0.5f, -0.5f}, {varden, -3.0f, -1.6f},      {varden, 2.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve(c.x), c.y, 1e-6f) << c.x;
    EXPECT_LT(ac30(-1.05f), -1.0f);
    EXPECT_GT(ac30(-1.05f), -1.05f);
    for (float x = -3.0f; x <= 3.0f; x += 0.01f)
        ASSERT_FLOAT_EQ(jcm800(-x), -jcm800(x));
}

TEST(SineKneeCurve, BendFollowsTheSineToFloatRounding)
{
    const SineKneeCurve unitBend{0.0f, 1.0f, 0.0f, 1.0f};
    for (float t = 0.0f; t < std::numbers::pi_v<float> / 2.0f; t += 1e-4f)
    {
        ASSERT_NEAR(unitBend(t), std::sin(double(t)), 2.5e-7) << t;
        ASSERT_NEAR(unitBend(-t), -std::sin(double(t)), 2.5e-7) << t;
    }
}

// Groups of four that lie between the knees, on the bends, beyond them and across all of these.
TEST(SineKneeCurve, FourValuesAtOnceGiveTheOneValueResultsToTheBit)
{
    const SineKneeCurve curves[] = {{0.96f, 0.24f, 0.96f, 0.24f}, {1.1f, 0.2f, 1.0f, 0.2f}, {0.0f, 1.0f, 0.5f, 1.1f}};
    for (const auto& curve : curves)
        for (float spread : {1e-3f, 0.07f, 0.9f})
            for (float x = -4.0f; x <= 4.0f; x += 0.013f)
            {
                const QN::ZRB::TK::Float4 four{x, x + spread, x - 2.0f * spread, -x + spread};
                const QN::ZRB::TK::Float4 got = curve(four);
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(std::bit_cast<uint32_t>(got[k]), std::bit_cast<uint32_t>(curve(four[k]))) << four[k];
            }
}

TEST(StaticClipperPreAmps, PiecewiseCubicCurveOfTheTripleXenode)
{
    using HaldenTripleXenode::PreAmp;
    EXPECT_EQ(PreAmp::curve(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(PreAmp::curve(1.0f), 106.153f * 0.00625f);
    EXPECT_FLOAT_EQ(PreAmp::curve(-1.0f), -154.213f * 0.00625f);
    // Continuous across its pieces.
    for (float v : {5.0f, 10.0f, 100.0f, -7.0f, -10.0f, -100.0f})
        EXPECT_NEAR(PreAmp::curve((v - 1e-3f) / 5011.0f), PreAmp::curve((v + 1e-3f) / 5011.0f), 0.02f) << v;
}

TEST(StaticClipperPreAmps, AnyBlockSplitGivesTheSameOutput)
{
    const auto x = phrase(3000);
    for (bool os : {false, true})
    {
        expectSplitInvariantAndAudible<MarlowJCM800::PreAmp>(os, x);
        expectSplitInvariantAndAudible<CordaAC30::PreAmp>(os, x);
        expectSplitInvariantAndAudible<CalderVardenReverb65::PreAmp>(os, x);
        expectSplitInvariantAndAudible<HaldenTripleXenode::PreAmp>(os, x);
    }
}

TEST(StaticClipperPreAmps, GainBehaviour)
{
    const auto x = phrase(2048);
    auto jcm = started<MarlowJCM800::PreAmp>(false);
    jcm->setGain(0.0f);
    for (float v : run(*jcm, x, {256}))
        ASSERT_EQ(v, 0.0f); // the gain network is silent at zero

    // The vintage clean preamp takes a new gain only at the next sample-rate set.
    auto a = started<CalderVardenReverb65::PreAmp>(false);
    auto b = started<CalderVardenReverb65::PreAmp>(false);
    b->setGain(0.9f);
    EXPECT_EQ(run(*a, x, {256}), run(*b, x, {256}));
    a->reset();
    b->reset();
    b->setSampleRate(fs);
    EXPECT_NE(run(*a, x, {256}), run(*b, x, {256}));
}

TEST(StaticClipperPreAmps, SwitchingOversamplingOnStartsTheInterpolatorFromSilence)
{
    const auto x = phrase(1024);
    auto used = started<MarlowJCM800::PreAmp>(true);
    run(*used, x, {256});
    used->setOversampling(false);
    used->reset();
    used->setOversampling(true);
    auto fresh = started<MarlowJCM800::PreAmp>(true);
    EXPECT_EQ(run(*used, x, {256}), run(*fresh, x, {256}));
}
