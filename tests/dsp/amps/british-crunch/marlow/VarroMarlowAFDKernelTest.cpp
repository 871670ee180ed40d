#include "dsp/amps/british-crunch/marlow/MarlowPowerStages.h"
#include "dsp/amps/british-crunch/marlow/VarroMarlowAFDKernel.h"
#include "dsp/amps/british-crunch/marlow/VarroMarlowAFDNetworks.h"

#include "tests/dsp/amps/british-crunch/marlow/KernelUnderTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace EffectTest;

namespace
{
using Kernel = VarroMarlowAFDKernel;
using Amp = KernelUnderTest<Kernel>;
constexpr float fs = Amp::fs;
constexpr int block = Amp::block;

// |num(jw) / den(jw)| in dB for ascending coefficients.
template <typename Num, typename Den> double gainDb(const Num& num, const Den& den, double hz)
{
    const std::complex<double> s(0.0, 2.0 * 3.141592653589793 * hz);
    const auto at = [&](const auto& c)
    {
        std::complex<double> sum = 0.0, power = 1.0;
        for (const auto v : c)
            sum += double(v) * power, power *= s;
        return sum;
    };
    return 20.0 * std::log10(std::abs(at(num) / at(den)));
}
} // namespace

// The gain network against its measured gains at DC, 400 Hz, 1, 3 and 10 kHz (given to 0.1 dB), within
// 0.1 dB; Gain 0 passes nothing.
TEST(VarroMarlowAFDKernel, GainNetworkMeetsItsMeasuredGains)
{
    const double hz[] = {0.001, 400, 1000, 3000, 10000};
    const struct
    {
        double gain;
        std::array<double, 5> measured;
    } rows[] = {{1.0, {6.6, 7.8, 11.2, 16.2, 18.1}}, {0.5, {-7.7, -2.4, 2.6, 10.3, 16.1}}};
    for (const auto& r : rows)
    {
        const FourthOrderPrototype h = afdGainNetwork(r.gain);
        for (size_t f = 0; f < 5; ++f)
            EXPECT_NEAR(gainDb(h.num, h.den, hz[f]), r.measured[f], 0.1) << r.gain << " at " << hz[f];
    }
    for (const double n : afdGainNetwork(0.0).num)
        EXPECT_EQ(n, 0.0);
}

// The presence network against its measured gains at 100 Hz, 1 and 5 kHz (given to 0.1 dB), within 0.1 dB,
// and -0.04 dB at DC.
TEST(VarroMarlowAFDKernel, PresenceNetworkMeetsItsMeasuredGains)
{
    const double hz[] = {100, 1000, 5000};
    const struct
    {
        float presence;
        std::array<double, 3> measured;
    } rows[] = {{0.0f, {0.6, 0.8, 0.8}}, {0.5f, {0.5, 2.2, 2.2}}, {0.87f, {0.3, 4.2, 4.8}}, {1.0f, {0.2, 4.9, 6.1}}};
    for (const auto& r : rows)
    {
        const auto h = afdPresenceNetwork(r.presence);
        for (size_t f = 0; f < 3; ++f)
            EXPECT_NEAR(gainDb(h.num, h.den, hz[f]), r.measured[f], 0.1) << r.presence << " at " << hz[f];
        EXPECT_NEAR(gainDb(h.num, h.den, 0.001), -0.04, 0.01) << r.presence;
    }
}

// The waveshaper (the solved table's middle curve) passes its known points.
TEST(VarroMarlowAFDKernel, PowerTubesPassTheirKnownCurve)
{
    FlexiPowerAmpStage<3> stage(MarlowPowerStages::afd);
    stage.prepare();
    const std::pair<float, float> points[] = {{-4, -22.086f}, {-2, -21.803f}, {-1, -16.810f},
                                              {-0.5f, -8.624f}, {0, 0},        {0.5f, 8.676f},
                                              {1, 16.980f},     {2, 21.837f},  {4, 22.090f}};
    float out[3];
    for (const auto& [u, y] : points)
    {
        stage.tubeTable().lookup(u, 470.0f, 468.0f, out);
        EXPECT_NEAR(out[0], y, 1e-3f) << u;
    }
}

// Master follows the log taper: 6.4 gives 0.22706.
TEST(VarroMarlowAFDKernel, MasterFollowsTheLogTaper)
{
    EXPECT_NEAR(Amp::make([](Kernel& k) { k.setMaster(0.64f); })->powerInputGain(), 0.22706f, 1e-5f);
}

// The AFD switch adds its low boost (about +12 dB at 178 Hz before the stages); off, it is skipped.
TEST(VarroMarlowAFDKernel, VoicingSwitchBoostsTheLows)
{
    const auto voicing = [](float on) { return [=](Kernel& k) { k.setGain(0.3f); k.setAFD(on); }; };
    EXPECT_GT(decibels(Amp::levelAt(voicing(1), 150, 0.001f) / Amp::levelAt(voicing(0), 150, 0.001f)), 6.0);
}

// Turning the Gain up adds harmonics.
TEST(VarroMarlowAFDKernel, GainAddsHarmonics)
{
    const auto ratios = harmonicRatios([](float g, const std::vector<float>& x)
                                       { return Amp::render([=](Kernel& k) { k.setGain(g); }, x); },
                                       {0.2f, 0.4f, 0.7f}, 220.0f, 0.05f, fs);
    EXPECT_TRUE(risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
}

// The tone controls move the bands they name.
TEST(VarroMarlowAFDKernel, ToneControlsMoveTheirBands)
{
    const Amp::Band bands[] = {{"Bass", &Kernel::setBass, 80},
                               {"Middle", &Kernel::setMiddle, 500},
                               {"Treble", &Kernel::setTreble, 3000},
                               {"Presence", &Kernel::setPresence, 3000}};
    Amp::expectControlsLiftTheirBands(bands, [](Kernel& k) { k.setGain(0.2f); }, 0.001f, 2.0);
}

// The same rate again redesigns nothing: the supply keeps its state and the block goes on as before.
TEST(VarroMarlowAFDKernel, TheSameRateAgainChangesNothing)
{
    const auto x = sine(110, 0.3f, 4096, fs);
    auto a = Amp::make([](Kernel&) {});
    auto b = Amp::make([](Kernel&) {});
    run(*a, x, block);
    run(*b, x, block);
    b->setSampleRate(fs);
    EXPECT_EQ(run(*a, x, block), run(*b, x, block));
}
