#include "dsp/amps/high-gain/salerno/SalernoSLO100Kernel.h"

#include "dsp/amps/framework/SalernoToneStack.h"
#include "dsp/amps/high-gain/salerno/SalernoSLO100Curves.h"
#include "dsp/amps/high-gain/salerno/SalernoSLO100Networks.h"
#include "dsp/blocks/filters/RestCentredCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace Curves = SalernoSLO100Curves;
namespace Networks = SalernoSLO100Networks;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr double twoPi = 2.0 * std::numbers::pi;

std::unique_ptr<SalernoSLO100Kernel> makeAmp(bool oversampling = false, bool full = true)
{
    auto amp = std::make_unique<SalernoSLO100Kernel>();
    amp->prepare(
        {.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = full});
    return amp;
}

template <int Order> double gainDb(const Networks::AnalogSection<Order>& s, double hz)
{
    const std::complex<double> jw(0.0, twoPi * hz);
    std::complex<double> num = 0.0, den = 0.0, power = 1.0;
    for (int k = 0; k <= Order; ++k, power *= jw)
    {
        num += double(s.num[size_t(k)]) * power;
        den += double(s.den[size_t(k)]) * power;
    }
    return 20.0 * std::log10(std::abs(num / den));
}
} // namespace

// The five stages pass their values, hold their first value below and continue by their slope above;
// read from the rest point they pass the smallest signals with their gain.
TEST(SalernoSLO100Curves, PassTheirValuesAndContinueAboveBySlope)
{
    for (const StoredCurve* c : {&Curves::c1, &Curves::c2, &Curves::v1, &Curves::v2, &Curves::c3})
    {
        QN::ZRB::TK::TransferCurveTable table;
        loadStoredCurve(table, *c);
        QN::ZRB::TK::RestCentredCurve centred;
        centred.build(table);
        const QN::ZRB::TK::ContinuedAbove read{centred};
        for (const CurveAnchor& p : c->anchors)
            EXPECT_NEAR(read(float(p.x)), p.y, 2e-4 * std::max(1.0, std::fabs(p.y))) << c->xMin << " " << p.x;
        EXPECT_NEAR(read(c->xMax + 2.0f) - read(c->xMax), 2.0f * c->slopeAbove, 1e-3f);
        EXPECT_EQ(read(c->xMin - 2.0f), read(c->xMin));
        EXPECT_EQ(read(0.0f), 0.0f);
        // Inverting: a tiny positive input gives a tiny negative output.
        EXPECT_LT(read(1e-7f), 0.0f);
    }
    EXPECT_EQ(Curves::c1.count, 1301);
    EXPECT_EQ(Curves::c2.count, 851);
    EXPECT_EQ(Curves::v2.count, 801);
}

// Without the full model the stage is its rest curve: the values given, nearly odd, gain 5.928 at 0.
TEST(SalernoSLO100Curves, PowerRestCurveHasItsValuesAndGain)
{
    const PowerTubeCurves& p = Curves::power();
    QN::ZRB::TK::TransferCurveTable rest;
    rest.setTable(p.curve(0, 4), Curves::powerPoints, Curves::driveLo, Curves::driveHi, 0.0f, 0.0f);
    const struct
    {
        float x, y;
    } points[] = {{-8, -35.126f}, {-4, -22.707f}, {-2, -10.982f}, {-1, -5.705f}, {0, 0},
                  {1, 5.705f},    {2, 10.982f},   {4, 22.707f},   {6, 33.782f},  {8, 35.021f}};
    for (const auto& q : points)
        EXPECT_NEAR(rest.lookup(q.x), q.y, 1e-3f) << q.x;
    EXPECT_NEAR((rest.lookup(0.02f) - rest.lookup(-0.02f)) / 0.04f, 5.928f, 0.01f * 5.928f);
    for (int i = 1; i < Curves::powerPoints; ++i)
        EXPECT_GE(p.curve(0, 4)[i], p.curve(0, 4)[i - 1]) << i;
}

// The fixed voicing: the 5 kHz peak of +8.8 dB and the 225 Hz dip of -2.6 dB; the drive shelf lifts
// 14 k dB above 11 kHz and leaves the lows; Gain 0 silences its network.
TEST(SalernoSLO100Networks, VoicingFiltersHaveTheirGains)
{
    const double w5k = twoPi * 5000.0, w225 = twoPi * 225.0;
    EXPECT_NEAR(gainDb(Networks::bell(1.6595869f, 0.60255957f, 0.227f, float(w5k)), 5000.0), 8.8, 0.05);
    EXPECT_NEAR(gainDb(Networks::bell(0.86099374f, 1.1614486f, 0.08f, float(w225)), 225.0), -2.6, 0.05);
    for (bool crunch : {false, true})
        for (bool bright : {false, true})
        {
            const auto s = Networks::gainFilter(0.0f, crunch, bright);
            EXPECT_EQ(s.num[0], 0.0f);
            EXPECT_EQ(s.num[1], 0.0f);
            EXPECT_GT(gainDb(Networks::gainFilter(1.0f, crunch, bright), 1000.0), -40.0);
        }
    EXPECT_EQ(Networks::driveFilter(0.0f).num[0], 0.0f);
}

// Presence: -12 dB at 11 kHz at 0, flat at 7/11 from either side, +15 dB of treble shelf at 1.
TEST(SalernoSLO100Networks, PresenceRunsFromCutToShelf)
{
    const float peakW = float(twoPi * 11000.0), shelfW = float(twoPi * 1000.0);
    EXPECT_NEAR(gainDb(Networks::presence(0.0f, peakW, shelfW), 11000.0), -12.0, 0.05);
    for (float p : {0.6363636f, 0.63636367f})
        for (double hz : {100.0, 1000.0, 11000.0, 20000.0})
            EXPECT_NEAR(gainDb(Networks::presence(p, peakW, shelfW), hz), 0.0, 0.01) << p << " " << hz;
    EXPECT_NEAR(gainDb(Networks::presence(1.0f, peakW, shelfW), 1e6), 15.0, 0.05);
    EXPECT_NEAR(gainDb(Networks::presence(1.0f, peakW, shelfW), 10.0), 0.0, 0.05);
}

// The stack's three knobs each lift the band they name.
TEST(SalernoSLO100Networks, ToneStackKnobsMoveTheirBandsOverTheirTravel)
{
    const auto at = [](double bass, double middle, double treble, double hz) {
        const auto stack = salernoToneStack(std::pow(bass, 3.3219281), std::min(middle, 0.99), treble);
        return 20.0 * std::log10(magnitude(stack, hz));
    };
    EXPECT_GT(at(1.0, 0.5, 0.5, 60.0) - at(0.0, 0.5, 0.5, 60.0), 10.0);
    EXPECT_GT(at(0.5, 1.0, 0.5, 700.0) - at(0.5, 0.0, 0.5, 700.0), 6.0);
    EXPECT_GT(at(0.5, 0.5, 1.0, 5000.0) - at(0.5, 0.5, 0.0, 5000.0), 6.0);
}

// With Gain at 0 only the overdrive path plays: silence with the Drive Switch off.
TEST(SalernoSLO100Kernel, GainZeroLeavesOnlyTheOverdrivePath)
{
    const auto x = EffectTest::sine(196.0f, 0.3f, 9600, fs);
    for (bool drive : {false, true})
    {
        auto amp = makeAmp();
        amp->setGain(0.0f);
        amp->setDriveSwitch(drive ? 1.0f : 0.0f);
        const float loudest = EffectTest::peak(EffectTest::run(*amp, x, block));
        if (drive)
            EXPECT_GT(loudest, 0.01f);
        else
            EXPECT_EQ(loudest, 0.0f);
    }
}

// The master follows the channel that plays.
TEST(SalernoSLO100Kernel, MasterFollowsTheDriveSwitch)
{
    SalernoSLO100Kernel amp;
    amp.setMaster(0.9f);
    amp.setDriveMaster(0.2f);
    amp.setDriveSwitch(1.0f);
    EXPECT_EQ(amp.masterGain(), 0.2f);
    amp.setDriveSwitch(0.0f);
    EXPECT_EQ(amp.masterGain(), 0.9f);
    amp.setMaster(0.5f);
    EXPECT_EQ(amp.masterGain(), 0.5f);
}

// Switched off mid-note the overdrive path stops where it is; switched on again it starts from silence
// instead of that note (the normal channel silent at Gain 0, the rest of the chain settled meanwhile).
TEST(SalernoSLO100Kernel, DriveSwitchOnStartsThePathFromSilence)
{
    auto amp = makeAmp();
    amp->setGain(0.0f);
    const auto note = EffectTest::run(*amp, EffectTest::sine(110.0f, 0.5f, 4800, fs), block);
    amp->setDriveSwitch(0.0f);
    const std::vector<float> quiet(size_t(fs), 0.0f);
    EffectTest::run(*amp, quiet, block);
    amp->setDriveSwitch(1.0f);
    const auto after = EffectTest::run(*amp, std::vector<float>(4800, 0.0f), block);
    EXPECT_GT(EffectTest::peak(note), 0.1f);
    EXPECT_LT(EffectTest::peak(after), 1e-3f);
}

// Gain drives the normal channel from clean into saturation.
TEST(SalernoSLO100Kernel, GainAddsHarmonicsThatGrowWithIt)
{
    const auto render = [](float gain, const std::vector<float>& x)
    {
        auto amp = makeAmp();
        amp->setDriveSwitch(0.0f);
        amp->setMaster(0.1f);
        amp->setGain(gain);
        return EffectTest::run(*amp, x, block);
    };
    const auto ratios = EffectTest::harmonicRatios(render, {0.02f, 0.2f, 1.0f}, 220.0f, 0.05f, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.0)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
    EXPECT_LT(ratios.front(), 0.05);
    EXPECT_GT(ratios.back(), 0.15);
}

// With the full model the supply sags under a loud note and recovers in the silence after it; its idle
// level is where its rectifier settles.
TEST(SalernoSLO100Kernel, FullPowerStageSagsAndRecovers)
{
    auto amp = makeAmp(false, true);
    amp->setDriveMaster(1.0f);
    const std::vector<float> quiet(size_t(fs / 2), 0.0f);
    EffectTest::run(*amp, quiet, block);
    const float idle = amp->powerStage().state(0);
    EXPECT_NEAR(idle, 497.0f, 2.0f);
    EffectTest::run(*amp, EffectTest::square(82.0f, 0.5f, 9600, fs), block);
    const float loaded = amp->powerStage().state(0);
    EffectTest::run(*amp, quiet, block);
    EXPECT_LT(loaded, idle - 0.2f);
    EXPECT_LT(std::fabs(amp->powerStage().state(0) - idle), 0.1f * (idle - loaded));
}
