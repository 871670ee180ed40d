#include "dsp/amps/american/silver/SilverTwelveKernel.h"
#include "dsp/amps/american/silver/SilverTwelveStageCurves.h"
#include "dsp/amps/american/silver/SilverTwelveToneNetworks.h"
#include "dsp/blocks/pack/ResourcePack.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/blocks/pack/TestPacks.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<SilverTwelveKernel> kernel(int channel = 0)
{
    auto k = std::make_unique<SilverTwelveKernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(fs);
    for (auto [set, value] : {std::pair{&SilverTwelveKernel::setChannel1Volume, 0.48f},
                              {&SilverTwelveKernel::setChannel1Bass, 0.67f},
                              {&SilverTwelveKernel::setChannel1Treble, 0.71875f},
                              {&SilverTwelveKernel::setChannel2Volume, 0.7f},
                              {&SilverTwelveKernel::setChannel2Bass, 0.5703125f},
                              {&SilverTwelveKernel::setChannel2Treble, 0.8203125f},
                              {&SilverTwelveKernel::setReverbDepth, 0.0f},
                              {&SilverTwelveKernel::setTremoloStrength, 0.0f},
                              {&SilverTwelveKernel::setChannel, float(channel)}})
        ((*k).*set)(value);
    k->reset();
    return k;
}

template <int N> double gainDb(const ContinuousSystem<N>& s, double hz)
{
    return 20.0 * std::log10(magnitude(s, hz));
}

// A pack with a short spring response at the half rate, under the name the kernel plays.
struct SilverSpringPack : ::testing::Test
{
    static void SetUpTestSuite()
    {
        std::vector<float> ir(12000, 0.0f);
        for (size_t i = 200; i < ir.size(); i += 53)
            ir[i] = 0.6f * std::exp(-float(i) / 3000.0f);
        const auto dir = testpacks::scratchDir("silverline");
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(
            dir / "silverline.pak", testpacks::packOf({{"ZRBResLegacy/Silverline1484/SpringReverb.wav",
                                                        testpacks::monoWav(ir, 24000)}})));
    }
};
} // namespace

// The networks' gains at 100 Hz, 1 kHz, 3 kHz and 10 kHz against the measured ones, within 0.05 dB.
TEST(SilverTwelveKernel, ToneNetworksMeetTheirMeasuredGains)
{
    namespace N = SilverTwelveToneNetworks;
    const double hz[] = {100, 1000, 3000, 10000};
    const struct
    {
        const char* what;
        std::array<double, 4> measured, computed;
    } rows[] = {
        {"1A default", {20.8, 19.6, 19.2, 19.1}, {}},      {"1B default", {-16.8, -7.8, -6.4, -6.2}, {}},
        {"1B treble 0", {-18.6, -26.8, -34.2, -44.2}, {}}, {"2 default", {-19.6, -13.9, -13.7, -13.7}, {}},
        {"2 treble 0", {-21.7, -33.5, -42.7, -53.1}, {}},
    };
    for (size_t f = 0; f < 4; ++f)
    {
        const double computed[] = {gainDb(N::beforeFirstStage(0.67f, 0.71875f), hz[f]),
                                   gainDb(N::afterFirstStage(0.67f, 0.71875f), hz[f]),
                                   gainDb(N::afterFirstStage(0.67f, 0.0f), hz[f]),
                                   gainDb(N::secondChannel(0.5703125f, 0.8203125f), hz[f]),
                                   gainDb(N::secondChannel(0.5703125f, 0.0f), hz[f])};
        for (size_t r = 0; r < std::size(rows); ++r)
            EXPECT_NEAR(computed[r], rows[r].measured[f], 0.05) << rows[r].what << " at " << hz[f] << " Hz";
    }
}

// Bass lifts the lows and treble the highs in every network; the bass pot's ends are held inside it.
TEST(SilverTwelveKernel, ToneKnobsMoveTheBandsTheyName)
{
    namespace N = SilverTwelveToneNetworks;
    const auto lift = [](auto network, double hz, bool bass)
    {
        return bass ? gainDb(network(1.0f, 0.5f), hz) - gainDb(network(0.0f, 0.5f), hz)
                    : gainDb(network(0.5f, 1.0f), hz) - gainDb(network(0.5f, 0.0f), hz);
    };
    const auto first = [](float b, float t) { return N::beforeFirstStage(b, t); };
    const auto after = [](float b, float t) { return N::afterFirstStage(b, t); };
    const auto second = [](float b, float t) { return N::secondChannel(b, t); };
    EXPECT_GT(lift(first, 100, true), 3.0);
    EXPECT_GT(lift(after, 100, true), 3.0);
    EXPECT_GT(lift(second, 100, true), 3.0);
    EXPECT_GT(lift(after, 8000, false), 10.0);
    EXPECT_GT(lift(second, 8000, false), 10.0);
    // Bass beyond its ends reads as its ends.
    EXPECT_EQ(gainDb(N::secondChannel(1.5f, 0.5f), 100), gainDb(N::secondChannel(1.0f, 0.5f), 100));
    EXPECT_EQ(gainDb(N::afterFirstStage(-0.5f, 0.5f), 100), gainDb(N::afterFirstStage(0.0f, 0.5f), 100));
}

TEST(SilverTwelveKernel, StageCurvesPassTheirKnownPoints)
{
    using SilverTwelveStageCurves::Stage;
    const float at[] = {-5, -1, -0.5, 0, 0.5, 1, 2, 5};
    const struct
    {
        Stage stage;
        std::array<float, 8> values;
        float slopeAbove;
    } rows[] = {
        {Stage::first,
         {72.7951f, 59.5966f, 31.2285f, 0, -32.3381f, -62.9038f, -83.5673f, -85.7195f},
         -0.12519073f},
        {Stage::last,
         {49.0407f, 44.1307f, 24.1364f, 0, -26.3039f, -53.6316f, -98.3039f, -109.015f},
         -0.3440063f},
        {Stage::reverbDriver,
         {30.8045f, 17.2945f, 8.74091f, 0, -8.84919f, -17.7446f, -35.2207f, -50.5049f},
         -0.17165744f},
    };
    for (const auto& r : rows)
    {
        QN::ZRB::TK::TransferCurveTable table;
        SilverTwelveStageCurves::build(table, r.stage);
        EXPECT_EQ(table.count, 2001);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_NEAR(table.lookup(at[i]), r.values[i], 1e-3f) << int(r.stage) << " at " << at[i];
        EXPECT_EQ(table.lookup(-9.0f), table.lookup(-5.0f));
        EXPECT_NEAR(table.lookup(7.0f) - table.lookup(5.0f), 2.0f * r.slopeAbove, 1e-4f);
        // Falling all the way (flat where the grid is cut off).
        for (float x = -4.995f; x <= 5.0f; x += 0.005f)
            ASSERT_LE(table.lookup(x), table.lookup(x - 0.005f) + 1e-6f) << int(r.stage) << " at " << x;
    }
}

// A treble step glides at 2 Hz: within 0.001 of the target after about 0.55 s, then it stops
// rebuilding and reads the target exactly.
TEST(SilverTwelveKernel, TrebleStepGlidesToItsTargetAndStops)
{
    auto k = kernel(0);
    EffectTest::run(*k, std::vector<float>(block, 0.0f), block);
    ASSERT_FALSE(k->trebleMoving(0));
    k->setChannel1Treble(0.1f);
    int blocks = 0;
    float previous = k->smoothedTreble(0);
    const std::vector<float> silence(block, 0.0f);
    while (k->trebleMoving(0) && blocks < 2000)
    {
        EffectTest::run(*k, silence, block);
        ++blocks;
        ASSERT_LE(k->smoothedTreble(0), previous);
        previous = k->smoothedTreble(0);
    }
    const double seconds = blocks * block / fs,
                 expected = std::log(0.61875 / 0.001) / (2.0 * std::numbers::pi * 2.0);
    EXPECT_NEAR(seconds, expected, 0.02);
    EXPECT_EQ(k->smoothedTreble(0), 0.1f);
}

// A treble set before the first block after the rate or a reset is where the kernel starts: it applies
// without a glide, from neither the built 0.5 nor an empty smoother; one set while playing glides.
TEST(SilverTwelveKernel, TrebleSetBeforeTheFirstBlockAppliesAtOnce)
{
    SilverTwelveKernel k;
    k.prepare();
    k.setMaxBlockSize(block);
    k.setSampleRate(fs);
    for (const bool afterReset : {false, true})
    {
        if (afterReset) k.reset();
        const float treble = afterReset ? 0.3f : 0.9f;
        k.setChannel1Treble(treble);
        EffectTest::run(k, std::vector<float>(block, 0.0f), block);
        EXPECT_EQ(k.smoothedTreble(0), treble) << afterReset;
        EXPECT_FALSE(k.trebleMoving(0)) << afterReset;
    }
    k.setChannel1Treble(0.5f);
    EffectTest::run(k, std::vector<float>(block, 0.0f), block);
    EXPECT_GT(k.smoothedTreble(0), 0.3f);
    EXPECT_LT(k.smoothedTreble(0), 0.32f);
    EXPECT_TRUE(k.trebleMoving(0));
}

// A treble change on the other channel waits for it; the channel switch resets the kernel, so the
// channel starts at its new treble without a glide.
TEST(SilverTwelveKernel, ChannelSwitchStartsAtTheTrebleTarget)
{
    auto k = kernel(0);
    EffectTest::run(*k, std::vector<float>(block, 0.0f), block);
    const float before = k->smoothedTreble(1);
    k->setChannel2Treble(0.2f);
    EffectTest::run(*k, std::vector<float>(8 * block, 0.0f), block);
    EXPECT_EQ(k->smoothedTreble(1), before);
    EXPECT_TRUE(k->trebleMoving(1));
    k->setChannel(1.0f);
    EXPECT_EQ(k->channel(), 1);
    EffectTest::run(*k, std::vector<float>(block, 0.0f), block);
    EXPECT_FALSE(k->trebleMoving(1));
    EXPECT_EQ(k->smoothedTreble(1), 0.2f);
}

// Channel 1 runs neither the tremolo nor the reverb; channel 2 with Tremolo Strength 0 skips the
// tremolo entirely, whatever its speed.
TEST_F(SilverSpringPack, OnlyChannel2PlaysTremoloAndReverb)
{
    const auto x = EffectTest::sine(220.0f, 0.2f, int(fs / 2), fs);
    auto plain = kernel(0);
    const auto expected = EffectTest::run(*plain, x, block);
    auto busy = kernel(0);
    busy->setTremoloStrength(1.0f);
    busy->setTremoloSpeed(0.7f);
    busy->setReverbDepth(1.0f);
    EXPECT_EQ(EffectTest::run(*busy, x, block), expected);

    auto still = kernel(1);
    const auto channel2 = EffectTest::run(*still, x, block);
    auto slow = kernel(1);
    slow->setTremoloSpeed(0.9f);
    EXPECT_FALSE(slow->tremoloOn());
    EXPECT_EQ(EffectTest::run(*slow, x, block), channel2);
}

// The tremolo on channel 2 swings the level at its rate: the envelope over 20 ms windows dips and
// recovers 5.5 times a second at speed 0.5.
TEST(SilverTwelveKernel, Channel2TremoloSwingsTheLevelAtItsRate)
{
    auto k = kernel(1);
    k->setTremoloStrength(1.0f);
    k->setTremoloSpeed(0.5f);
    EXPECT_TRUE(k->tremoloOn());
    const auto y = EffectTest::run(*k, EffectTest::sine(1000.0f, 0.01f, int(2 * fs), fs), block);
    const size_t window = size_t(fs / 100);
    std::vector<double> envelope;
    for (size_t at = size_t(fs / 4); at + window <= y.size(); at += window)
    {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(y[i]) * y[i];
        envelope.push_back(std::sqrt(sum / double(window)));
    }
    const auto [lo, hi] = std::minmax_element(envelope.begin(), envelope.end());
    EXPECT_GT(*hi / *lo, 4.0);
    double mean = 0.0;
    for (double e : envelope)
        mean += e / double(envelope.size());
    int rises = 0;
    for (size_t i = 1; i < envelope.size(); ++i)
        rises += envelope[i - 1] < mean && envelope[i] >= mean ? 1 : 0;
    EXPECT_NEAR(rises, 5.5 * 1.75, 1.0);
}

// Reverb Depth above 0 adds the spring's tail after the dry sound has died; depth 0 adds nothing and
// clears the spring, so a later depth does not bring back the old tail.
TEST_F(SilverSpringPack, ReverbDepthAddsTheSpringAndZeroClearsIt)
{
    std::vector<float> hit(size_t(fs / 2), 0.0f);
    for (size_t i = 0; i < 480; ++i)
        hit[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * float(i) / fs);
    const auto tail = [](const std::vector<float>& y)
    {
        double sum = 0.0;
        for (size_t i = size_t(fs / 10); i < y.size(); ++i)
            sum += double(y[i]) * y[i];
        return std::sqrt(sum);
    };
    auto dry = kernel(1);
    const double dryTail = tail(EffectTest::run(*dry, hit, block));
    auto wet = kernel(1);
    wet->setReverbDepth(1.0f);
    const auto wetRun = EffectTest::run(*wet, hit, block);
    EXPECT_GT(tail(wetRun), 10.0 * dryTail);
    // Stop mid-tail: depth 0, then depth 1 again plays what the dry amp still rings; from 0.1 s on (the
    // output filters' memory of the cut-off tail gone) the wet part left is under a hundredth of the
    // energy the spring left running still has.
    const std::vector<float> start(hit.begin(), hit.begin() + 4800), silence(size_t(fs / 4), 0.0f);
    auto cleared = kernel(1);
    cleared->setReverbDepth(1.0f);
    EffectTest::run(*cleared, start, block);
    cleared->setReverbDepth(0.0f);
    cleared->setReverbDepth(1.0f);
    const auto after = EffectTest::run(*cleared, silence, block);
    auto reference = kernel(1);
    EffectTest::run(*reference, start, block);
    const auto dryAfter = EffectTest::run(*reference, silence, block);
    const std::vector<float> continued(wetRun.begin() + 4800, wetRun.begin() + 4800 + long(silence.size()));
    double left = 0.0, running = 0.0;
    for (size_t i = size_t(fs / 10); i < after.size(); ++i)
    {
        left += std::pow(double(after[i]) - dryAfter[i], 2.0);
        running += std::pow(double(continued[i]) - dryAfter[i], 2.0);
    }
    EXPECT_LT(left, 1e-2 * running);
}

// The rate or the oversampling setting set again to what it is changes nothing: a note with its treble
// still gliding plays on as if neither came.
TEST(SilverTwelveKernel, TheRateOrOversamplingSetAgainLeavesTheNoteAlone)
{
    const auto x = EffectTest::sine(220.0f, 0.3f, 9600, fs);
    const std::vector<float> first(x.begin(), x.begin() + 4800), rest(x.begin() + 4800, x.end());
    const auto play = [&](void (*again)(SilverTwelveKernel&))
    {
        auto k = kernel(1);
        k->setOversampling(true);
        EffectTest::run(*k, first, block);
        k->setChannel2Treble(0.2f);
        if (again) again(*k);
        return EffectTest::run(*k, rest, block);
    };
    const auto expected = play(nullptr);
    EXPECT_EQ(play([](SilverTwelveKernel& k) { k.setSampleRate(fs); }), expected);
    EXPECT_EQ(play([](SilverTwelveKernel& k) { k.setOversampling(true); }), expected);
}
