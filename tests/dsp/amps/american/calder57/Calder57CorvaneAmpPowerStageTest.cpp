#include "dsp/amps/american/calder57/Calder57CorvaneAmpPowerStage.h"

#include "tests/dsp/amps/american/PushPullTubeResidual.h"
#include "tests/dsp/amps/HostileStageInputs.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::runStage;
using PushPullTest::tubeResidual;

namespace
{
constexpr float fs = 96000.0f; // the stage runs at twice the engine rate
constexpr double restState[] = {0.0653802, 1.89881,  168.9945,    349.173,     120.8555,     367.7836,
                                435.8343,  435.1075, 1.973194e-5, 1.993439e-5, -2.900175e-5, 0.00012875};
constexpr int states = Calder57CorvaneAmpMember::states;

std::unique_ptr<Calder57CorvaneAmpPowerStage> started(float presence = 0.5f)
{
    auto stage = std::make_unique<Calder57CorvaneAmpPowerStage>();
    stage->prepare();
    stage->setSampleRate(fs);
    stage->setPresence(presence);
    stage->reset();
    return stage;
}

} // namespace

// At rest the stage holds its operating point, both tubes idling at 25 mA and no diode conducting, and
// the output is the supply's ripple at twice the mains frequency.
TEST(Calder57CorvaneAmpPowerStage, RestHoldsTheOperatingPointWithRippleAtTwiceTheMains)
{
    auto stage = started();
    const auto y = runStage(*stage, std::vector<float>(size_t(fs), 0.0f), 64);
    float peak = 0.0f;
    for (float v : y)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 1e-4f);
    EXPECT_LT(peak, 0.15f);
    const double ripple = amplitudeAt(y, 100.0f, fs, y.size() / 2);
    EXPECT_GT(ripple, 0.3 * peak);
    EXPECT_LT(amplitudeAt(y, 50.0f, fs, y.size() / 2), 0.05 * ripple);
    for (int r = 0; r < states; ++r)
        EXPECT_NEAR(stage->circuit().x[r], restState[r], 0.01 * std::abs(restState[r]) + 1e-3) << r;
    EXPECT_NEAR(stage->circuit().i[1], 0.02504786, 5e-5);
    EXPECT_NEAR(stage->circuit().i[3], 0.02504661, 5e-5);
    EXPECT_EQ(stage->circuit().i[2], 0.0);
    EXPECT_EQ(stage->circuit().i[4], 0.0);
    EXPECT_GE(stage->phase(), 0.0f);
    EXPECT_LE(stage->phase(), 3.1415927f);
}

// The Presence pot's part e = 1 + 5000 (1 - p) sets the feedback entries: the first tube plate's own
// term is -1e7 / (e + 758.9888).
TEST(Calder57CorvaneAmpPowerStage, PresenceSetsTheFeedbackEntries)
{
    struct Case
    {
        float presence;
        double a11;
    };
    for (const Case c :
         {Case{1.0f, -13158.09}, Case{0.0f, -1736.115}, Case{0.5f, -1e7 / (2501.0 + 758.9888)}})
    {
        auto stage = started(c.presence);
        EXPECT_NEAR(stage->circuit().A[1 * states + 1], c.a11, 1e-6 * std::abs(c.a11)) << c.presence;
        EXPECT_DOUBLE_EQ(stage->circuit().A[0 * states + 6], -0.25);
        EXPECT_DOUBLE_EQ(stage->circuit().A[0 * states + 7], 0.25);
    }
}

// The input is limited to +-3 V: +1000 plays as +3.
TEST(Calder57CorvaneAmpPowerStage, InputIsLimitedToThreeVolts)
{
    auto limited = started(), direct = started();
    EXPECT_EQ(runStage(*limited, std::vector<float>(2000, 1000.0f), 64),
              runStage(*direct, std::vector<float>(2000, 3.0f), 64));
}

// Over the Presence range and from a whisper to a drive far past the clamp, the tube currents the solver
// settles on satisfy their laws, and the more the drive the more the output.
TEST(Calder57CorvaneAmpPowerStage, NewtonSettlesOverPresenceAndDrive)
{
    for (float presence : {0.0f, 0.5f, 1.0f})
    {
        double previous = 0.0;
        for (float drive : {0.01f, 0.3f, 1.0f, 3.0f, 30.0f})
        {
            auto stage = started(presence);
            auto x = EffectTest::sine(220.0f, drive, int(fs / 4), fs);
            double worst = 0.0;
            for (size_t at = 0; at < x.size(); at += 64)
            {
                stage->process(x.data() + at, 64);
                worst = std::max(worst, tubeResidual(*stage));
            }
            EXPECT_LT(worst, 1e-3) << presence << " " << drive;
            const double level = amplitudeAt(x, 220.0f, fs, x.size() / 2);
            if (drive <= 3.0f)
            {
                EXPECT_GT(level, previous) << presence << " " << drive;
            }
            previous = level;
        }
    }
}

// Hostile inputs leave the output finite and bounded, and silence brings the stage back to rest.
TEST(Calder57CorvaneAmpPowerStage, HostileInputsStayFiniteAndRecover)
{
    for (const AmpTest::HostileInput& c : AmpTest::hostileStageInputs(480, 3.0f, size_t(fs / 2)))
    {
        auto stage = started(1.0f);
        for (float v : runStage(*stage, c.samples, 64))
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 2000.0f) << c.name << " " << v;
        runStage(*stage, std::vector<float>(size_t(3 * fs), 0.0f), 64);
        for (int r = 0; r < states; ++r)
            EXPECT_NEAR(stage->circuit().x[r], restState[r], 0.05 * std::abs(restState[r]) + 1.0)
                << c.name << " " << r;
    }
}

// A Presence change keeps the circuit's state.
TEST(Calder57CorvaneAmpPowerStage, PresenceChangeKeepsTheState)
{
    auto stage = started();
    runStage(*stage, EffectTest::sine(440.0f, 1.0f, 2000, fs), 64);
    std::vector<double> before(stage->circuit().x, stage->circuit().x + states);
    stage->setPresence(0.9f);
    EXPECT_EQ(std::vector<double>(stage->circuit().x, stage->circuit().x + states), before);
}
