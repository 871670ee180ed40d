// The rectifying bass overdrive: its blend, its texture, its oversampling switch and in-place use.
#include "dsp/effects/drive/KVLODKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

struct Settings
{
    float texture = 0.5f, balance = 1.0f;
    bool oversampling = false;
};

struct Bass
{
    KVLODKernel kernel;

    explicit Bass(Settings s = {})
    {
        prepareKernel(kernel, fs, block);
        kernel.storeKernelFloatSetting(s.texture);
        kernel.setPedalPosition(s.balance);
        kernel.setOversampling(s.oversampling);
    }
};

bool sameState(const QN::ZRB::TK::HalfbandState& a, const QN::ZRB::TK::HalfbandState& b)
{
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}
} // namespace

TEST(KVLODKernel, TheCurveContinuesBeyondOneWithItsSlope)
{
    Bass bass;
    EXPECT_FLOAT_EQ(bass.kernel.curve.lookup(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(bass.kernel.curve.lookup(0.5f), 0.609706998f);
    EXPECT_FLOAT_EQ(bass.kernel.curve.lookup(1.0f), 0.645501971f);
    EXPECT_FLOAT_EQ(bass.kernel.curve.lookup(1.5f), 0.645501971f + 0.0518f * 0.5f);
}

TEST(KVLODKernel, BalanceZeroPassesTheInputUnchanged)
{
    for (const bool oversampling : {false, true})
    {
        Bass bass({.balance = 0.0f, .oversampling = oversampling});
        const auto x = sine(440.0f, 0.7f, 2048, fs);
        EXPECT_EQ(run(bass.kernel, x), x) << oversampling;
    }
}

// A full-wave rectifier (texture 1) doubles the frequency and leaves little of the fundamental; a
// half-wave one (texture 0) keeps it.
TEST(KVLODKernel, TextureScalesTheNegativeHalfWave)
{
    const auto x = sine(1000.0f, 0.5f, 9600, fs);
    Bass half({.texture = 0.0f}), full({.texture = 1.0f});
    const auto yHalf = run(half.kernel, x), yFull = run(full.kernel, x);
    const double fundamentalHalf = amplitudeAt(yHalf, 1000.0f, fs, 4800);
    EXPECT_GT(fundamentalHalf, 0.1);
    EXPECT_LT(amplitudeAt(yFull, 1000.0f, fs, 4800), 0.05 * fundamentalHalf);
    EXPECT_GT(amplitudeAt(yFull, 2000.0f, fs, 4800), 0.05);
}

TEST(KVLODKernel, InPlaceGivesTheOutputOfSeparateBuffers)
{
    for (const bool oversampling : {false, true})
    {
        Bass separate({.balance = 0.6f, .oversampling = oversampling}),
            inPlace({.balance = 0.6f, .oversampling = oversampling});
        const auto x = sine(300.0f, 0.8f, 4 * block, fs);
        EXPECT_EQ(runInPlace(inPlace.kernel, x, block), run(separate.kernel, x, block)) << oversampling;
    }
}

TEST(KVLODKernel, SwitchingOversamplingOnClearsTheHalfbandStatesAndNothingElseDoes)
{
    Bass bass({.oversampling = true});
    run(bass.kernel, sine(500.0f, 0.5f, block, fs), block);
    const auto up = bass.kernel.upsampler, down = bass.kernel.downsampler;
    ASSERT_FALSE(sameState(up, QN::ZRB::TK::HalfbandState{}));
    bass.kernel.setOversampling(true);
    EXPECT_TRUE(sameState(bass.kernel.upsampler, up));
    bass.kernel.setOversampling(false);
    EXPECT_TRUE(sameState(bass.kernel.upsampler, up));
    EXPECT_TRUE(sameState(bass.kernel.downsampler, down));
    bass.kernel.setOversampling(true);
    EXPECT_TRUE(sameState(bass.kernel.upsampler, QN::ZRB::TK::HalfbandState{}));
    EXPECT_TRUE(sameState(bass.kernel.downsampler, QN::ZRB::TK::HalfbandState{}));
}

TEST(KVLODKernel, TheSameBlockSizeAfterReleaseAllocatesTheBuffersAgain)
{
    Bass bass({.oversampling = true});
    const auto x = sine(500.0f, 0.5f, block, fs);
    const auto first = run(bass.kernel, x, block);
    bass.kernel.release();
    bass.kernel.prepare();
    bass.kernel.setSampleRate(fs);
    bass.kernel.setMaxBlockSize(block);
    bass.kernel.reset();
    ASSERT_NE(bass.kernel.work.data, nullptr);
    auto y = x;
    bass.kernel.process(y.data(), y.data(), block);
    EXPECT_EQ(y, first);
}

// A 9 kHz tone's full-wave harmonics at 36 and 45 kHz fold onto 12 and 3 kHz at the base rate;
// shaped at twice the rate they are filtered out before they fold.
TEST(KVLODKernel, OversamplingLowersTheFoldedHarmonics)
{
    const auto x = sine(9000.0f, 0.5f, 9600, fs);
    Bass plain({.texture = 1.0f}), doubled({.texture = 1.0f, .oversampling = true});
    const auto yPlain = run(plain.kernel, x), yDoubled = run(doubled.kernel, x);
    for (const float folded : {3000.0f, 12000.0f})
        EXPECT_LT(amplitudeAt(yDoubled, folded, fs, 4800), 0.5 * amplitudeAt(yPlain, folded, fs, 4800))
            << folded;
}

// The filters run as a pipeline over parts of each block, which a block may end inside: any split gives
// the samples of one long block, bit for bit, with and without oversampling.
TEST(KVLODKernel, EveryBlockSizeGivesTheSamplesOfOneBlock)
{
    for (const bool oversampling : {false, true})
    {
        const Settings s{.texture = 0.3f, .balance = 0.7f, .oversampling = oversampling};
        const auto x = sine(150.0f, 0.8f, 1200, fs);
        Bass whole(s);
        const auto expected = run(whole.kernel, x, block);
        for (const int split : {1, 3, 15, 16, 17, 33, 64})
        {
            Bass parts(s);
            EXPECT_EQ(run(parts.kernel, x, split), expected) << "blocks of " << split << ", " << oversampling;
        }
    }
}
