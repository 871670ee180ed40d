#include "dsp/amps/framework/SplitSupplyPowerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;

// Two rails: a 110 uF reservoir behind four diodes and a 100 uF one behind two, each with its bleeder,
// resting at 680 and 390 V under tubes that swing to +-60 over +-3.
const SplitSupplyPowerMember member{
    .tube = {-3.0f, 3.0f, {-60.0f, -50.0f, 0.0f, 50.0f, 60.0f}, -0.008f, -0.0001f, {500, 680, 720}, {300, 390, 420}},
    .tablePoints = 2001,
    .supplies = {{{-0.0206611566f, 0.0f, -9090.90918f, 9090.90918f, -1.0f, 1.0f, 0.0f, -50.0f, 693.0f, -5.75f,
                   4.0f, 4.0f, 680.0f, 0.046f},
                  {-0.0454545468f, 0.0f, -10000.0f, 10000.0f, -1.0f, 1.0f, 0.0f, -50.0f, 389.0f, -3.0f, 2.0f,
                   2.0f, 390.0f, 0.0003f}}}};

struct Stage
{
    SplitSupplyPowerStage stage{member};
    Stage(bool oversampled) : oversampled(oversampled)
    {
        stage.prepare();
        stage.design(oversampled ? 2.0f * fs : fs);
        stage.reset();
    }
    bool oversampled;
    void run(std::vector<float>& x, float drive)
    {
        for (size_t at = 0; at < x.size(); at += 64)
            stage.process(x.data() + at, int(std::min<size_t>(64, x.size() - at)), oversampled,
                          [drive](float y) { return drive * y; });
    }
};

std::vector<float> sine(float hz, float amplitude, float seconds)
{
    std::vector<float> x(size_t(seconds * fs));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / fs);
    return x;
}

double rms(const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(x.size() - from));
}
} // namespace

// Silence stays silence while the rails find their rest; a hard drive draws the first rail down by volts
// and it comes back once the drive stops.
TEST(SplitSupplyPowerStage, SilenceStaysSilentAndHardDriveSagsTheRail)
{
    Stage s(false);
    std::vector<float> silence(size_t(fs / 2), 0.0f);
    s.run(silence, 1.0f);
    for (float y : silence)
        ASSERT_EQ(y, 0.0f);
    const float rested = s.stage.railVoltage(0);
    EXPECT_NEAR(rested, 680.0f, 15.0f);

    auto loud = sine(110.0f, 3.0f, 0.5f);
    s.run(loud, 1.0f);
    EXPECT_LT(s.stage.railVoltage(0), rested - 1.0f);
    std::vector<float> after(size_t(fs), 0.0f);
    s.run(after, 1.0f);
    EXPECT_NEAR(s.stage.railVoltage(0), rested, 0.1f);
}

// A low tone plays at the same level at the base rate and oversampled, and the waveshaper stands in for
// the circuit at about the circuit's level on a small signal (the tubes at their middle node voltages).
TEST(SplitSupplyPowerStage, RatesAndModelsAgreeOnASmallTone)
{
    const auto level = [](bool oversampled, bool full)
    {
        Stage s(oversampled);
        s.stage.setFullCircuitModel(full);
        auto x = sine(200.0f, 0.2f, 0.25f);
        s.run(x, 1.0f);
        return rms(x, x.size() / 2);
    };
    const double base = level(false, true);
    EXPECT_GT(base, 1.0);
    EXPECT_NEAR(level(true, true) / base, 1.0, 0.06);
    EXPECT_NEAR(level(false, false) / base, 1.0, 0.06);
}
