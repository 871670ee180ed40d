/*
 * Runs a spring reverb stage on impulses and silence, with the response taken from a pack written
 * for the tests or with the low-power combs in its place. The fixture registers the pack once,
 * start() brings a stage to a known cleared state, and impulseResponse() feeds it in pieces. The
 * tests then compare outputs, convolver pointers and readiness as the mode, the block split and
 * the moment of binding change.
 */
#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include "tests/dsp/blocks/pack/TestPacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QN::ZRB::TK::SpringReverbStage;

namespace
{
constexpr const char* springName = "ZRBResLegacy/SpringReverbs/TestSpring.wav";

// A pack with a short decaying spring response at 24 kHz (the half rate of 48 kHz).
struct SpringPack : ::testing::Test
{
    // GoogleTest calls this once before the first test of the suite, so the tests share one
    // registered pack.
    static void SetUpTestSuite()
    {
        std::vector<float> ir(600, 0.0f);
        // Spikes stand at 20, 57, 94 and so on, shrinking by a factor e every 200 samples; the 600
        // samples last 25 ms.
        for (size_t i = 20; i < ir.size(); i += 37)
            ir[i] = 0.5f * std::exp(-float(i) / 200.0f);
        const auto dir = testpacks::scratchDir("spring");
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(
            dir / "spring.pak", testpacks::packOf({{springName, testpacks::monoWav(ir, 24000)}})));
    }

    // The on-demand flag is set before the rate, because setting the rate can already bind the
    // response. The closing clear() makes each run start without a tail.
    static void start(SpringReverbStage& stage, const char* name, float fs, bool lowPower, bool onDemand = false)
    {
        stage.init(name);
        stage.setBindOnDemand(onDemand);
        stage.setSampleRate(fs);
        stage.setMaxBlockSize(512);
        stage.setLowPowerMode(lowPower);
        stage.clear();
    }

    // The piece sizes are used in turn and repeated, with the last piece cut to what is left. Each
    // size must be above 0, or the loop would not advance, and at most the 512 given to
    // setMaxBlockSize.
    static std::vector<float> impulseResponse(SpringReverbStage& stage, int n, std::vector<int> sizes = {512})
    {
        std::vector<float> in(static_cast<size_t>(n), 0.0f), out(static_cast<size_t>(n), 0.0f);
        in[0] = 1.0f;
        size_t pos = 0, which = 0;
        while (pos < in.size())
        {
            const int k = int(std::min<size_t>(size_t(sizes[which++ % sizes.size()]), in.size() - pos));
            stage.process(in.data() + pos, out.data() + pos, k);
            pos += size_t(k);
        }
        return out;
    }
};
} // namespace

TEST_F(SpringPack, LowPowerCombsDelayByTheirLengths)
{
    SpringReverbStage stage;
    start(stage, springName, 44100.0f, true);
    const auto y = impulseResponse(stage, 4096);
    // Stays -1 if the output is silent throughout, which fails the check below.
    int first = -1;
    for (int i = 0; i < 4096 && first < 0; ++i)
        if (y[size_t(i)] != 0.0f)
            first = i;
    // The samples before this one are exactly zero: 1309 samples are about 29.7 ms at 44.1 kHz.
    EXPECT_EQ(first, 1309);
}

TEST_F(SpringPack, ResponseIsSharedAtHalfRateAndSurvivesAnyBlockSplit)
{
    SpringReverbStage a, b;
    start(a, springName, 48000.0f, false);
    start(b, springName, 48000.0f, false);
    ASSERT_TRUE(a.hasImpulseResponse());
    // Equal pointers show that both stages use one convolver object for the same name and rate.
    EXPECT_EQ(a.convolver(), b.convolver());

    const auto whole = impulseResponse(a, 3000);
    const auto pieces = impulseResponse(b, 3000, {1, 3, 2, 77, 5, 128});
    float energy = 0.0f;
    for (size_t i = 0; i < whole.size(); ++i)
    {
        ASSERT_NEAR(whole[i], pieces[i], 1e-5f) << i;
        energy += whole[i] * whole[i];
    }
    // Two silent outputs would also agree, so the energy proves that the response really sounded.
    EXPECT_GT(energy, 1e-3f);
}

TEST_F(SpringPack, MissingResponsePlaysSilenceUnlessLowPower)
{
    SpringReverbStage stage;
    start(stage, "ZRBResLegacy/SpringReverbs/NoSuchSpring.wav", 48000.0f, false);
    EXPECT_FALSE(stage.hasImpulseResponse());
    for (float v : impulseResponse(stage, 2048))
        ASSERT_EQ(v, 0.0f);
    // The combs need no response, so the same stage sounds after the switch although its file was
    // not found.
    stage.setLowPowerMode(true);
    float energy = 0.0f;
    for (float v : impulseResponse(stage, 4096))
        energy += v * v;
    EXPECT_GT(energy, 0.0f);
}

TEST_F(SpringPack, SettingTheSameModeKeepsTheTail)
{
    SpringReverbStage stage;
    start(stage, springName, 44100.0f, true);
    // The impulse has not come out yet after 1000 samples, as the first comb output is at 1309. It
    // falls within the 1024 samples of silence that follow.
    impulseResponse(stage, 1000);
    stage.setLowPowerMode(true); // unchanged: the combs still ring
    std::vector<float> silence(1024, 0.0f), out(1024, 0.0f);
    stage.process(silence.data(), out.data(), 512);
    stage.process(silence.data(), out.data() + 512, 512);
    float energy = 0.0f;
    for (float v : out)
        energy += v * v;
    EXPECT_GT(energy, 0.0f);
    stage.setLowPowerMode(false);
    stage.setLowPowerMode(true); // changed twice: cleared
    stage.process(silence.data(), out.data(), 512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(out[size_t(i)], 0.0f);
}

TEST_F(SpringPack, OnDemandTheResponseWaitsForItsRequestAndThenPlaysTheSame)
{
    SpringReverbStage eager, lazy, early;
    start(eager, springName, 48000.0f, false);
    start(lazy, springName, 48000.0f, false, true);
    EXPECT_FALSE(lazy.hasImpulseResponse());
    EXPECT_FALSE(lazy.isReady());
    for (float v : impulseResponse(lazy, 1024))
        ASSERT_EQ(v, 0.0f);
    lazy.requestResponse(); // the rate is known: bound at once
    EXPECT_TRUE(lazy.isReady());
    EXPECT_EQ(lazy.convolver(), eager.convolver());
    // The impulse fed while unbound must not reach the comparison below.
    lazy.clear();

    early.init(springName); // requested before there is a rate: bound when it is set
    early.setBindOnDemand(true);
    early.requestResponse();
    EXPECT_FALSE(early.isReady());
    early.setSampleRate(48000.0f);
    early.setMaxBlockSize(512);
    EXPECT_TRUE(early.isReady());

    const auto reference = impulseResponse(eager, 3000);
    // Exact equality holds because the stages process the same blocks with the same response; only
    // the time of binding differed.
    EXPECT_EQ(reference, impulseResponse(lazy, 3000));
    EXPECT_EQ(reference, impulseResponse(early, 3000));

    // A request outlives a release: the next preparation binds again.
    lazy.release();
    // No new requestResponse() is made here, and init() runs again, yet the stage becomes ready.
    start(lazy, springName, 48000.0f, false, true);
    EXPECT_TRUE(lazy.isReady());
    // Low-power mode needs no response.
    SpringReverbStage combs;
    start(combs, springName, 48000.0f, true, true);
    EXPECT_TRUE(combs.isReady());
    EXPECT_FALSE(combs.hasImpulseResponse());
}
