/*
 * Drives the cabinet engine with impulses and silence and compares its output with the response it
 * holds. The fixture prepares an engine on the test pack's deltas; its builder makes one response
 * per microphone, and the engine blends them, fades the second half and convolves with the result.
 * Settings made on the builder or the blend reach the sound only through a rebuild, either called
 * directly or requested and carried out by a later `process` call. Other tests cover the modes and
 * the second channel.
 */
#include "dsp/engine/cab/CabEngine.h"

#include "tests/dsp/engine/cab/CabTestPack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

class CabEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cabtest::registerCabTestPack();
        // `prepare` hands over the table and the length first; the builder is reached through the
        // engine only after that.
        engine.prepare(std::make_unique<CabIRTable>(), length);
        engine.setSampleRate(48000.0f);
        engine.setMaxBlockSize(block);
        engine.reset();
        CabImpulseBuilder& b = *engine.builder();
        b.setCabinet(0);
        b.setMic1Model(5); // delta at 0
        b.setMic2Model(2); // 0.5 at sample 1
        // The microphones differ in model and distance, so a wrong blend changes the response.
        b.setMic1Distance(0.0f);
        b.setMic2Distance(1.0f);
        // This direct rebuild also starts the sample count that the rate-limit tests rely on.
        engine.rebuild();
    }

    // What the builder makes of the current settings.
    std::pair<std::vector<float>, std::vector<float>> built()
    {
        std::vector<float> a(static_cast<std::size_t>(length)), b(static_cast<std::size_t>(length));
        float* const out[2] = {a.data(), b.data()};
        // Goes straight to the builder, so the result has neither the blend nor the fade.
        engine.builder()->build(out, length);
        return {a, b};
    }

    // Runs `samples` samples of silence in blocks.
    void run(int samples)
    {
        // Works in place and rounds up to whole blocks: 10000 samples become 157 blocks, 10048
        // samples.
        std::vector<float> x(std::size_t(block), 0.0f);
        for (int done = 0; done < samples; done += block)
            engine.process(x.data(), x.data(), block);
    }

    int length = 2048;
    int block = 64;
    CabEngine engine;
};

TEST_F(CabEngineTest, MixesTheMicrophonesByTheBlend)
{
    for (float blend : {0.0f, 1.0f, 0.32f})
    {
        SCOPED_TRACE(blend);
        engine.setBlend(blend);
        engine.rebuild();
        const auto [mic1, mic2] = built();
        // Only the first half is compared, because the second half is faded in the engine's
        // response but not in the builder's output.
        for (int i = 0; i < length / 2; ++i)
            ASSERT_NEAR(engine.currentImpulse()[i],
                        (1 - blend) * mic1[std::size_t(i)] + blend * mic2[std::size_t(i)], 1e-6f)
                << i;
    }
}

TEST_F(CabEngineTest, ConvolvesWithTheBuiltResponseInPlaceAndApart)
{
    engine.setBlend(0.32f);
    engine.rebuild();
    for (bool inPlace : {true, false})
    {
        SCOPED_TRACE(inPlace);
        // Clears the tail of the previous pass, which would otherwise add to this one.
        engine.reset();
        std::vector<float> in(std::size_t(length), 0.0f), out(std::size_t(length), 0.0f);
        // A unit impulse makes the output equal to the response, sample by sample.
        in[0] = 1.0f;
        for (int at = 0; at < length; at += block)
        {
            float* source = in.data() + at;
            float* sink = inPlace ? source : out.data() + at;
            engine.process(source, sink, block);
        }
        const std::vector<float>& y = inPlace ? in : out;
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR(y[std::size_t(i)], engine.currentImpulse()[i], 1e-5f) << i;
    }
}

TEST_F(CabEngineTest, FadesTheSecondHalfOfTheResponse)
{
    // The far piece's late delta at 1000 lies in the first half of 2048 samples and in the faded second
    // half of 1024.
    for (int n : {2048, 1024})
    {
        SCOPED_TRACE(n);
        CabEngine e;
        e.prepare(std::make_unique<CabIRTable>(), n);
        e.setSampleRate(48000.0f);
        e.setMaxBlockSize(block);
        e.builder()->setCabinet(0);
        e.builder()->setMic1Model(5);
        e.builder()->setMic1Distance(1.0f);
        e.builder()->setMic2Distance(1.0f);
        // Blend 0 leaves only microphone 1, so the expected value needs just its response.
        e.setBlend(0.0f);
        e.rebuild();
        std::vector<float> mic1(static_cast<std::size_t>(n)), mic2(static_cast<std::size_t>(n));
        float* const out[2] = {mic1.data(), mic2.data()};
        e.builder()->build(out, n);
        const int half = n / 2;
        // For 2048 samples, 1000 lies before 1024 and the factor is 1. For 1024 samples it is 488
        // into a half of 512, giving 0.5 + 0.5 * cos(pi * 488 / 512), about 0.005.
        const int at = cabtest::farOnLateAt;
        const float fade =
            at < half ? 1.0f : 0.5f + 0.5f * std::cos(float(M_PI) * float(at - half) / float(half));
        // Makes sure the delta is there; with zero on both sides the next check would prove
        // nothing.
        EXPECT_GT(mic1[at], 0.1f);
        EXPECT_NEAR(e.currentImpulse()[at], fade * mic1[at], 1e-5f);
    }
}

TEST_F(CabEngineTest, RebuildsAtMostOncePer4096SamplesWithTheLastSettings)
{
    // The last rebuild was at SetUp, no samples since: a change waits for 4096 samples.
    engine.builder()->setMic1Distance(0.3f);
    engine.requestRebuild();
    // Plays 4032 samples, one block short of the limit.
    run(4096 - block);
    EXPECT_TRUE(engine.rebuildPending());
    engine.builder()->setMic1Distance(0.9f); // a knob still moving: the newest position wins
    engine.requestRebuild();
    run(block);
    EXPECT_FALSE(engine.rebuildPending());
    // Copied before the direct rebuild replaces the response. That rebuild uses the 0.9 setting,
    // so exact equality shows the delayed one did too.
    std::vector<float> applied(engine.currentImpulse(), engine.currentImpulse() + length);
    engine.rebuild();
    for (int i = 0; i < length; ++i)
        ASSERT_EQ(applied[std::size_t(i)], engine.currentImpulse()[i]) << i;

    // Right after a rebuild the next change waits again …
    engine.requestRebuild();
    run(4096 - block);
    EXPECT_TRUE(engine.rebuildPending());
    run(block);
    EXPECT_FALSE(engine.rebuildPending());
    // … but long after one it is applied in the next block.
    run(8192);
    // Samples played with no request pending have counted as well, so the wait is already over.
    engine.requestRebuild();
    run(block);
    EXPECT_FALSE(engine.rebuildPending());
}

TEST_F(CabEngineTest, SpecialModePlaysTheSpecialCabinetAndHoldsBackRebuilds)
{
    engine.setMode(CabEngine::specialMode);
    engine.requestRebuild();
    std::vector<float> x(std::size_t(block), 0.0f);
    x[0] = 1.0f;
    engine.process(x.data(), x.data(), block);
    for (int i = 0; i < block; ++i)
        EXPECT_NEAR(x[std::size_t(i)], i == cabtest::specialAt ? cabtest::specialGain : 0.0f, 1e-6f) << i;
    run(10000);
    EXPECT_TRUE(engine.rebuildPending()); // the counter does not move while the special cabinet plays

    engine.setMode(CabEngine::builtMode);
    // The count stood still at zero during the special mode, so the full 4096 samples are still to
    // come.
    run(4096 - block);
    EXPECT_TRUE(engine.rebuildPending());
    run(block);
    EXPECT_FALSE(engine.rebuildPending());
}

TEST_F(CabEngineTest, TheSecondChannelPlaysTheSameResponseAndStartsFromSilenceAfterABlockAtRest)
{
    // The far piece's late delta: a tail that outlasts the block the impulse comes in.
    engine.builder()->setMic1Distance(1.0f);
    engine.setBlend(0.0f);
    engine.rebuild();
    // With the late delta at 1000 and blocks of 64, this is (15 + 2) * 64 = 1088 samples: the
    // delta falls in block 15 and one more block follows.
    const int frames = (cabtest::farOnLateAt / block + 2) * block;
    // Both channels get an impulse in the first block; the second rests in block `rest` (none for -1).
    const auto play = [&](int rest)
    {
        engine.reset();
        std::vector<float> in(std::size_t(frames), 0.0f), left(in.size()), right(in.size());
        in[0] = 1.0f;
        for (int b = 0; b * block < frames; ++b)
        {
            const std::size_t at = std::size_t(b * block);
            engine.process(in.data() + at, left.data() + at, block, 0);
            // A resting block leaves its zeros in `right`, and the engine gets no call for channel
            // 1.
            if (b != rest) engine.process(in.data() + at, right.data() + at, block, 1);
        }
        return std::pair{left, right};
    };
    const auto [left, right] = play(-1);
    EXPECT_GT(std::fabs(left[std::size_t(cabtest::farOnLateAt)]), 0.1f);
    EXPECT_EQ(left, right);
    const auto [leftAfterRest, rightAfterRest] = play(1);
    EXPECT_EQ(leftAfterRest, left);
    // Starts after the resting block, which was never written. The impulse's late delta at 1000
    // must be missing on the right, while the left still plays it.
    for (std::size_t i = std::size_t(2 * block); i < rightAfterRest.size(); ++i)
        ASSERT_EQ(rightAfterRest[i], 0.0f) << i;
}

TEST_F(CabEngineTest, OtherModesWriteNothing)
{
    engine.setMode(2);
    // The -3 is a marker: silence or a copy of the input would both replace it.
    std::vector<float> in(std::size_t(block), 1.0f), out(std::size_t(block), -3.0f);
    engine.process(in.data(), out.data(), block);
    for (float v : out)
        EXPECT_EQ(v, -3.0f);
}

} // namespace
