#include "dsp/amps/american/calder/CalderBrolloKernel.h"

#include "tests/dsp/amps/american/calder/WrittenSystem.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace QN::ZRB::FX::VN3;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

std::unique_ptr<CalderBrolloKernel> brollo()
{
    auto k = std::make_unique<CalderBrolloKernel>();
    prepareKernel(*k, fs, block);
    return k;
}

double toneStackDb(float bass, float middle, float treble, double hz)
{
    return decibels(magnitude(
        writtenSystem<3>([&](auto& s) { CalderBrolloKernel::writeToneStack(s, bass, middle, treble); }), hz));
}
} // namespace

// Both triodes pass their listed plate voltages and run out with their end slopes.
TEST(CalderBrolloKernel, TriodesPassTheirRows)
{
    const struct
    {
        int triode;
        float grid, plate;
    } rows[] = {{0, -3.34685f, 126.68f},  {0, -1.0f, 43.3897f}, {0, 0.0f, 0.0f},
                {0, 1.0f, -45.3644f},     {0, 4.0f, -177.086f}, {0, 9.00315f, -248.371f},
                {1, -4.79975f, 164.862f}, {1, -1.0f, 40.3733f}, {1, 0.0f, 0.0f},
                {1, 1.0f, -41.4413f},     {1, 6.0f, -205.159f}, {1, 8.35025f, -208.453f}};
    auto k = brollo();
    for (const auto& r : rows)
        EXPECT_NEAR(k->triode(r.triode).lookup(r.grid), r.plate, 1e-3f * std::abs(r.plate) + 1e-4f)
            << r.triode << " at " << r.grid;
    EXPECT_EQ(k->triode(1).lookup(-8.0f), k->triode(1).lookup(-4.79975f));
    EXPECT_NEAR(k->triode(0).lookup(11.00315f), -248.371f - 2.0f * 1.10597205f, 1e-3f);
}

// Presence 0 leaves both presence sections identities; at 1 the peak adds 5 dB at 3300 Hz and the shelf
// 4 dB at the top, both unity at DC.
TEST(CalderBrolloKernel, PresencePeaksAndShelves)
{
    auto k = brollo();
    k->setPresence(0.0f);
    for (double hz : {20.0, 600.0, 3300.0, 20000.0})
    {
        EXPECT_NEAR(responseAt(k->presencePeak(), hz, fs), 1.0, 1e-5) << hz;
        EXPECT_NEAR(responseAt(k->presenceShelf(), hz, fs), 1.0, 1e-5) << hz;
    }
    k->setPresence(1.0f);
    EXPECT_NEAR(decibels(responseAt(k->presencePeak(), 3300.0, fs)), 5.0, 0.05);
    EXPECT_NEAR(decibels(responseAt(k->presencePeak(), 10.0, fs)), 0.0, 0.01);
    EXPECT_NEAR(decibels(responseAt(k->presenceShelf(), 23999.0, fs)), 4.0, 0.05);
    EXPECT_NEAR(decibels(responseAt(k->presenceShelf(), 1.0, fs)), 0.0, 0.01);
}

// Each tone knob lifts its band of the passive stack by more than 6 dB over its travel; bass and middle
// at 0 work as 0.01.
TEST(CalderBrolloKernel, ToneKnobsLiftTheirBands)
{
    const struct
    {
        float low[3], high[3];
        double hz;
    } cases[] = {{{0.01f, 0.5f, 0.5f}, {1.0f, 0.5f, 0.5f}, 60.0},
                 {{0.5f, 0.01f, 0.5f}, {0.5f, 1.0f, 0.5f}, 500.0},
                 {{0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 1.0f}, 5000.0}};
    for (const auto& c : cases)
    {
        const double low = toneStackDb(c.low[0], c.low[1], c.low[2], c.hz);
        const double high = toneStackDb(c.high[0], c.high[1], c.high[2], c.hz);
        EXPECT_TRUE(std::isfinite(low)) << c.hz;
        EXPECT_GT(high - low, 6.0) << c.hz;
        EXPECT_LT(high, 0.5) << c.hz;
    }
    auto k = brollo();
    k->setBass(0.0f);
    k->setMiddle(0.0f);
    EXPECT_TRUE(std::isfinite(rms(run(*k, sine(220.0f, 0.5f, 4096, fs), block))));
}

// Volume 1 is stored as 0.99; raising the Volume the amp gains level and harmonics.
TEST(CalderBrolloKernel, VolumeDrivesTheAmp)
{
    auto k = brollo();
    k->setVolume(1.0f);
    EXPECT_EQ(k->volumeValue(), 0.99f);
    const auto render = [](float volume, const std::vector<float>& x)
    {
        auto amp = brollo();
        amp->setVolume(volume);
        return run(*amp, x, block);
    };
    EXPECT_TRUE(risesBy(harmonicRatios(render, {0.2f, 0.5f, 0.9f}, 220.0f, 0.1f, fs), 1.2));
    EXPECT_GT(levelChangeDb(render, 0.2f, 0.9f, 220.0f, 0.1f, fs), 6.0);
}

// With the full circuit model off the power section is the table waveshaper: it still plays, bounded,
// and differs from the circuit.
TEST(CalderBrolloKernel, WaveshaperStandsInForTheCircuit)
{
    const auto x = sine(220.0f, 0.5f, 9600, fs);
    auto full = brollo(), light = brollo();
    light->setFullCircuitModel(false);
    const auto a = run(*full, x, block), b = run(*light, x, block);
    EXPECT_LT(peak(b), 16.834f * 0.020175537f * 1.6f);
    EXPECT_GT(rms(b, 4800), 0.1 * rms(a, 4800));
    EXPECT_NE(a, b);
}
