/*
 * Plays sines and silence through whole amps and judges them by output level and by their two
 * supply voltages. Each case starts from a new amp out of makeAmp, so no setting or supply state
 * passes from one case to the next. Within the supply test one amp is kept on purpose, since rest,
 * load and recovery must follow each other on the same state.
 */
#include "dsp/amps/british-crunch/HaldenXenodeV2Amp.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// The dual flag is a constructor number, so it must be chosen before the amp exists. All later
// settings are made by the tests after the reset.
std::unique_ptr<HaldenXenodeV2Amp> makeAmp(bool dual = false)
{
    auto amp = std::make_unique<HaldenXenodeV2Amp>(HaldenXenodeV2Amp::Numbers{.peakAfterPowerStage = dual});
    amp->prepare();
    amp->setMaxBlockSize(block);
    amp->setSampleRate(fs);
    // The masters are set through member pointers; get() is needed because unique_ptr has no ->*
    // operator.
    for (auto set :
         {&HaldenXenodeV2Amp::setMaster1, &HaldenXenodeV2Amp::setMaster2, &HaldenXenodeV2Amp::setMaster3})
        (amp.get()->*set)(0.5f);
    amp->reset();
    return amp;
}

std::vector<float> sine(float hz, float level, int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = level * float(std::sin(2.0 * std::numbers::pi * hz * i / fs));
    return x;
}

std::vector<float> render(HaldenXenodeV2Amp& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

using EffectTest::rms;
} // namespace

TEST(HaldenXenodeV2Amp, EveryChannelAndModePlays)
{
    for (int channel = 0; channel < 3; ++channel)
        for (int mode = 0; mode < 3; ++mode)
        {
            auto amp = makeAmp();
            // Both mode setters get the same value, so the loop need not know which of them the
            // channel uses.
            amp->setChannel(float(channel));
            amp->setMode1(float(mode));
            amp->setMode2(float(mode));
            const auto y = render(*amp, sine(220.0f, 0.1f, 9600));
            const double level = rms(y, 4800);
            EXPECT_TRUE(std::isfinite(level));
            EXPECT_GT(level, 1e-4) << channel << " " << mode;
            EXPECT_LT(level, 10.0) << channel << " " << mode;
        }
}

TEST(HaldenXenodeV2Amp, SupplyRestsNearItsOperatingPointAndSagsUnderLoad)
{
    // The stage settles its supply at rest from the operating point (460 V, 454 V): the 6L6s a
    // volt or two from it, the EL34s with their larger standing current about 10 V below.
    for (float el34 : {0.0f, 1.0f})
    {
        auto amp = makeAmp();
        amp->setPentodeType(el34);
        render(*amp, std::vector<float>(4800, 0.0f));
        // The resting voltages are measured after 0.1 s of silence and kept, because they differ
        // by tube type; sag and recovery are judged against them, not against the nominal 460 V
        // and 454 V.
        const float rest0 = amp->supplyVoltage(0), rest1 = amp->supplyVoltage(1);
        EXPECT_NEAR(rest0, 460.0f, 12.0f) << el34;
        EXPECT_NEAR(rest1, 454.0f, 6.0f) << el34;
        amp->setMaster3(1.0f);
        render(*amp, sine(110.0f, 1.0f, 24000));
        EXPECT_LT(amp->supplyVoltage(1), rest1 - 2.0f) << el34;
        // Two seconds of silence let the supply recover from half a second of full-level input,
        // with the master still at 1.
        render(*amp, std::vector<float>(96000, 0.0f));
        EXPECT_NEAR(amp->supplyVoltage(0), rest0, 0.5f) << el34;
        EXPECT_NEAR(amp->supplyVoltage(1), rest1, 0.5f) << el34;
    }
}

TEST(HaldenXenodeV2Amp, SwitchesShapeTheLevelAsTheyShould)
{
    // Builds an amp, applies one variant and returns its level over the second half of a 0.4 s
    // sine. The variant comes after the shared channel and gain settings; its dual member is read
    // earlier, for the constructor.
    const auto level = [](auto configure, float hz, float input)
    {
        auto amp = makeAmp(configure.dual);
        amp->setChannel(0.0f);
        amp->setGain1(0.2f);
        configure.apply(*amp);
        return rms(render(*amp, sine(hz, input, 19200)), 9600);
    };
    struct Plain
    {
        bool dual = false;
        void apply(HaldenXenodeV2Amp&) const {}
    };
    struct Spongy
    {
        bool dual = false;
        void apply(HaldenXenodeV2Amp& a) const { a.setPowerMode(0.0f); }
    };
    struct Bold
    {
        bool dual = false;
        void apply(HaldenXenodeV2Amp& a) const { a.setPowerMode(1.0f); }
    };
    struct Dual
    {
        bool dual = true;
        void apply(HaldenXenodeV2Amp&) const {}
    };
    // Differs from Stiff only in setXenode(0), as both raise the master, so their ratio shows the
    // supply switch alone.
    struct Sagging
    {
        bool dual = false;
        void apply(HaldenXenodeV2Amp& a) const
        {
            a.setXenode(0.0f);
            a.setMaster1(1.0f);
        }
    };
    struct Stiff
    {
        bool dual = false;
        void apply(HaldenXenodeV2Amp& a) const { a.setMaster1(1.0f); }
    };
    // Power Mode moves 2 dB of drive into the preamp and the power stage with the same level after each.
    EXPECT_NEAR(20.0 * std::log10(level(Spongy{}, 440.0f, 0.01f) / level(Bold{}, 440.0f, 0.01f)), 0.0, 0.5);
    // The dual head adds its peak at 2.4 kHz and leaves the low end alone.
    const double atPeak = 20.0 * std::log10(level(Dual{}, 2400.0f, 0.01f) / level(Plain{}, 2400.0f, 0.01f));
    // As level ratios, the window runs from about 1.12 to 1.33.
    EXPECT_GT(atPeak, 1.0);
    EXPECT_LT(atPeak, 2.5);
    EXPECT_NEAR(20.0 * std::log10(level(Dual{}, 100.0f, 0.01f) / level(Plain{}, 100.0f, 0.01f)), 0.0, 0.3);
    // The supply switch at "Normal" compresses a loud note.
    EXPECT_LT(level(Sagging{}, 220.0f, 1.0f), 0.9 * level(Stiff{}, 220.0f, 1.0f));
}
