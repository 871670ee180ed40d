#include "dsp/amps/american/calder57/Calder57PellinPowerStage.h"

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

namespace
{
constexpr float fs = 48000.0f;
constexpr float restInput = -1.147973e-7f; // what the preamp gives for silence
constexpr double restState[] = {-1.14782e-7, 169.5208,     17.31959,     234.2218,     268.2592,    396.2321,
                                1.233254,    -0.001361012, -0.001384512, -0.002339165, -0.003674386};

std::unique_ptr<Calder57PellinPowerStage> started(float volume = 0.5f)
{
    auto stage = std::make_unique<Calder57PellinPowerStage>();
    stage->prepare();
    stage->setSampleRate(fs);
    stage->setVolume(volume);
    stage->reset();
    return stage;
}

std::vector<float> sine(int n, float hz, float amplitude)
{
    std::vector<float> out(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
        out[size_t(t)] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * t / fs));
    return out;
}

} // namespace

// At rest the stage holds its operating point, no diode conducts, and the output is the supply's
// ripple at twice the mains frequency, hundredths of a volt.
TEST(Calder57PellinPowerStage, RestHoldsTheOperatingPointWithRippleAtTwiceTheMains)
{
    auto stage = started();
    const auto y = runStage(*stage, std::vector<float>(size_t(fs), restInput));
    float peak = 0.0f;
    for (float v : y)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.003f);
    EXPECT_LT(peak, 0.15f);
    const double ripple = amplitudeAt(y, 100.0f, fs, y.size() / 2);
    EXPECT_GT(ripple, 0.3 * peak);
    EXPECT_LT(amplitudeAt(y, 50.0f, fs, y.size() / 2), 0.05 * ripple);
    EXPECT_LT(amplitudeAt(y, 150.0f, fs, y.size() / 2), 0.2 * ripple);
    for (int r = 0; r < 6; ++r)
        EXPECT_NEAR(stage->circuit().x[r], restState[r], 0.02 * std::abs(restState[r]) + 0.5) << r;
    for (int d : {0, 2, 4})
        EXPECT_EQ(stage->circuit().i[d], 0.0) << d;
    EXPECT_NEAR(stage->circuit().i[1], 0.0006471577, 2e-5);
    EXPECT_NEAR(stage->circuit().i[3], 0.0263813, 1e-3);
    EXPECT_GE(stage->phase(), 0.0f);
    EXPECT_LE(stage->phase(), 3.1415927f);
}

// The input is limited to +-150 V: +1000 plays as +150.
TEST(Calder57PellinPowerStage, InputIsLimitedTo150Volts)
{
    auto limited = started(), direct = started();
    const auto a = runStage(*limited, std::vector<float>(2000, 1000.0f));
    const auto b = runStage(*direct, std::vector<float>(2000, 150.0f));
    EXPECT_EQ(a, b);
}

// Hostile inputs leave the output finite and bounded, and silence brings the stage back to rest.
TEST(Calder57PellinPowerStage, HostileInputsStayFiniteAndRecover)
{
    for (const AmpTest::HostileInput& c : AmpTest::hostileStageInputs(240, 150.0f, size_t(fs / 2)))
    {
        auto stage = started(1.0f);
        for (float v : runStage(*stage, c.samples))
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 2000.0f) << c.name << " " << v;
        const auto after = runStage(*stage, std::vector<float>(size_t(3 * fs), restInput));
        for (float v : after)
            ASSERT_TRUE(std::isfinite(v)) << c.name;
        for (int r = 0; r < 6; ++r)
            EXPECT_NEAR(stage->circuit().x[r], restState[r], 0.05 * std::abs(restState[r]) + 1.0)
                << c.name << " " << r;
    }
}

// The Volume pot: at 0 the signal barely reaches the second triode (its lower part keeps 1 ohm), and a
// change keeps the circuit's state.
TEST(Calder57PellinPowerStage, VolumeScalesTheSignalAndKeepsTheState)
{
    auto quiet = started(0.0f), loud = started(1.0f), rest = started(0.0f);
    const auto tone = sine(int(fs / 2), 1000.0f, 1.0f);
    const double atZero = amplitudeAt(runStage(*quiet, tone), 1000.0f, fs, tone.size() / 2);
    const double atFull = amplitudeAt(runStage(*loud, tone), 1000.0f, fs, tone.size() / 2);
    const double silent = amplitudeAt(runStage(*rest, std::vector<float>(tone.size(), restInput)), 1000.0f,
                                      fs, tone.size() / 2);
    EXPECT_GT(atFull, 0.1);
    EXPECT_LT(atZero, 1e-4 * atFull + silent);

    std::vector<double> before(loud->circuit().x, loud->circuit().x + 11);
    loud->setVolume(0.3f);
    EXPECT_EQ(std::vector<double>(loud->circuit().x, loud->circuit().x + 11), before);
}

// Before prepare the stage holds no circuit: setters, reset and process leave it (and the samples) alone.
TEST(Calder57PellinPowerStage, UnpreparedStageIgnoresEveryCall)
{
    Calder57PellinPowerStage stage;
    stage.setSampleRate(fs);
    stage.setVolume(0.2f);
    stage.reset();
    std::vector<float> x{0.5f, -0.25f};
    stage.process(x.data(), 2);
    EXPECT_EQ(x, (std::vector<float>{0.5f, -0.25f}));
    EXPECT_FALSE(stage.isReady());
}
