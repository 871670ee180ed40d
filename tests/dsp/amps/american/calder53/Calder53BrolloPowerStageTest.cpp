#include "dsp/amps/american/calder53/Calder53BrolloPowerStage.h"

#include "tests/dsp/amps/american/PushPullTubeResidual.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::runStage;
using PushPullTest::tubeResidual;

namespace
{
constexpr float fs = 96000.0f;
constexpr int states = Calder53BrolloMember::states;

struct Rest
{
    double x[12];
    double tubeA, tubeB;
};
constexpr Rest rests[2] = {
    {{224.90189, 1.5346806, 1.5004652, 137.60106, 133.88992, 14.716336, 237.42714, 388.203, 6.726412e-07,
      7.1554155e-07, 1.5312467e-06, 7.393544e-06},
     0.055699334,
     0.05569931},
    {{226.8694, 1.5922987, 1.5963448, 147.25429, 147.05199, 15.281225, 240.79443, 389.65668, -3.5046135e-06,
      -3.063635e-06, 3.2300468e-06, 3.6918093e-05},
     0.054356474,
     0.054356188},
};

std::unique_ptr<Calder53BrolloPowerStage> started(int version)
{
    auto stage = std::make_unique<Calder53BrolloPowerStage>();
    stage->prepare();
    stage->setSampleRate(fs);
    stage->setVersion(version);
    return stage;
}

} // namespace

// Each Version rests at its own operating point: after a second of silence the states and tube currents
// are still there (the coupling and cathode states drift slowly), no diode conducts, and the output
// carries the supply's 100 Hz ripple.
TEST(Calder53BrolloPowerStage, EachVersionRestsAtItsOperatingPointWithRipple)
{
    for (int version : {0, 1})
    {
        auto stage = started(version);
        const auto y = runStage(*stage, std::vector<float>(size_t(fs), 0.0f), 64);
        const double ripple = amplitudeAt(y, 100.0f, fs, y.size() / 2);
        EXPECT_GT(ripple, 1e-5) << version;
        EXPECT_LT(amplitudeAt(y, 50.0f, fs, y.size() / 2), 0.1 * ripple) << version;
        const Rest& rest = rests[version];
        for (int r = 0; r < 8; ++r)
            EXPECT_NEAR(stage->circuit().x[r], rest.x[r], 0.01 * std::abs(rest.x[r]) + 0.05)
                << version << " " << r;
        EXPECT_NEAR(stage->circuit().i[1], rest.tubeA, 5e-4) << version;
        EXPECT_NEAR(stage->circuit().i[3], rest.tubeB, 5e-4) << version;
        EXPECT_EQ(stage->circuit().i[2], 0.0);
        EXPECT_EQ(stage->circuit().i[4], 0.0);
    }
}

// The two Versions are different circuits, and setting the current Version again reloads its operating
// point.
TEST(Calder53BrolloPowerStage, VersionSelectsTheCircuitAndReloadsItsRest)
{
    auto stage = started(0);
    EXPECT_DOUBLE_EQ(stage->circuit().A[5 * states + 5], -119.1966);
    stage->setVersion(1);
    EXPECT_DOUBLE_EQ(stage->circuit().A[5 * states + 5], -160.0);
    runStage(*stage, EffectTest::sine(200.0f, 2.0f, 4800, fs), 64);
    stage->setVersion(1);
    for (int r = 0; r < states; ++r)
        EXPECT_EQ(stage->circuit().x[r], rests[1].x[r]) << r;
}

// The input is limited to +-2.5: +10 plays as +2.5.
TEST(Calder53BrolloPowerStage, InputIsLimitedToTwoAndAHalf)
{
    auto limited = started(0), direct = started(0);
    EXPECT_EQ(runStage(*limited, std::vector<float>(2000, 10.0f), 64),
              runStage(*direct, std::vector<float>(2000, 2.5f), 64));
}

// Over both Versions and from a whisper to a drive past the clamp the tube currents the solver settles
// on satisfy their laws; hostile input stays finite and silence returns the stage near its rest.
TEST(Calder53BrolloPowerStage, NewtonSettlesAndHostileInputRecovers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int version : {0, 1})
    {
        for (float drive : {0.01f, 0.5f, 2.5f, 25.0f})
        {
            auto stage = started(version);
            auto x = EffectTest::sine(220.0f, drive, int(fs / 4), fs);
            double worst = 0.0;
            for (size_t at = 0; at < x.size(); at += 64)
            {
                stage->process(x.data() + at, 64);
                worst = std::max(worst, tubeResidual(*stage));
            }
            EXPECT_LT(worst, 1e-3) << version << " " << drive;
        }
        auto stage = started(version);
        std::vector<float> x(static_cast<size_t>(fs / 2));
        for (size_t t = 0; t < x.size(); ++t)
            x[t] = t % 3 == 0 ? nan : ((t / 480) % 2 == 0 ? 1e6f : -1e6f);
        for (float v : runStage(*stage, x, 64))
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 2000.0f) << version;
        runStage(*stage, std::vector<float>(size_t(3 * fs), 0.0f), 64);
        EXPECT_NEAR(stage->circuit().x[7], rests[version].x[7], 5.0) << version;
        EXPECT_NEAR(stage->circuit().i[1], rests[version].tubeA, 2e-3) << version;
    }
}
