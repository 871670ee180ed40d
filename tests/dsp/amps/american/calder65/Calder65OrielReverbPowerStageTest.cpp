#include "dsp/amps/american/calder65/Calder65OrielReverbPowerStage.h"

#include "tests/dsp/amps/HostileStageInputs.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::runStage;

namespace
{
constexpr float fs = 48000.0f;
constexpr double restState[] = {0.024512066,    -102.39108,     -101.97806,   305.99603,
                                301.11655,      472.09509,      472.36969,    460.63309,
                                -0.00021613436, -0.00020667537, -7.839092e-5, -0.00021752385};
constexpr double restPlateCurrent[2] = {0.034079116, 0.034069363};

std::unique_ptr<Calder65OrielReverbPowerStage> started()
{
    auto stage = std::make_unique<Calder65OrielReverbPowerStage>();
    stage->prepare();
    stage->setSampleRate(fs);
    stage->reset();
    return stage;
}

void expectAtRest(const Calder65OrielReverbPowerStage& stage, double tolerance, const char* name)
{
    for (int r = 0; r < 8; ++r)
        EXPECT_NEAR(stage.circuit().x[r], restState[r], tolerance * std::abs(restState[r]) + 0.05)
            << name << " state " << r;
    for (int tube = 0; tube < 2; ++tube)
        EXPECT_NEAR(stage.circuit().i[1 + 2 * tube], restPlateCurrent[tube],
                    tolerance * restPlateCurrent[tube])
            << name << " tube " << tube;
}
} // namespace

// Silent, the stage idles at its operating point: the tubes at their idle currents, the supply at its
// voltages, the output the supply's ripple at twice the mains frequency, a few millivolts.
TEST(Calder65OrielReverbPowerStage, IdlesAtItsOperatingPointWithRippleAtTwiceTheMains)
{
    auto stage = started();
    const auto y = runStage(*stage, std::vector<float>(size_t(fs), 0.0f));
    expectAtRest(*stage, 0.002, "after a second");
    float peak = 0.0f;
    for (float v : y)
        peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.01f);
    const double ripple = amplitudeAt(y, 100.0f, fs, y.size() / 2);
    EXPECT_GT(ripple, 1e-4);
    EXPECT_LT(amplitudeAt(y, 50.0f, fs, y.size() / 2), 0.1 * ripple);
    EXPECT_GE(stage->phase(), 0.0f);
    EXPECT_LE(stage->phase(), 3.1415927f);
}

// The grids take the signal with opposite signs: the plate currents move apart and the output follows
// their difference, one sign for each sign of the input.
TEST(Calder65OrielReverbPowerStage, GridsInAntiphaseMoveThePlateCurrentsApart)
{
    double output[2];
    for (int sign = 0; sign < 2; ++sign)
    {
        auto stage = started();
        const float drive = sign == 0 ? 2.0f : -2.0f;
        const auto y = runStage(*stage, std::vector<float>(240, drive));
        const double a = stage->circuit().i[1] - restPlateCurrent[0];
        const double b = stage->circuit().i[3] - restPlateCurrent[1];
        EXPECT_LT(a * b, 0.0) << drive;
        EXPECT_GT(std::abs(a), 1e-3) << drive;
        output[sign] = y.back();
    }
    EXPECT_LT(output[0] * output[1], 0.0);
    EXPECT_GT(std::abs(output[0]), 0.05);
}

// Hostile inputs (limited to +-7.5 V) leave the output finite and bounded, and silence brings the stage
// back to its operating point.
TEST(Calder65OrielReverbPowerStage, HostileInputsStayFiniteAndRecover)
{
    for (const AmpTest::HostileInput& c : AmpTest::hostileStageInputs(240, 7.5f, size_t(fs / 2)))
    {
        auto stage = started();
        for (float v : runStage(*stage, c.samples))
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 1000.0f) << c.name << " " << v;
        runStage(*stage, std::vector<float>(size_t(4 * fs), 0.0f));
        expectAtRest(*stage, 0.01, c.name.c_str());
    }
}
