/*
 * Checks that BlockSizeAdapter turns callbacks of varying length into processing calls whose
 * length is a multiple of the block, at the price of a fixed delay of one block less one frame.
 * The fixture feeds a rising ramp through the adapter into a recorder that adds 1000, so each
 * output value tells which input frame it came from. After reset the input remainder holds block -
 * 1 zero frames, and from then on pending input plus pending output stays at that count.
 */
#include "dsp/engine/io/BlockSizeAdapter.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::TK::BlockSizeAdapter;

namespace
{
// Records every processing call and outputs its input plus 1000 on both channels.
struct Recorder
{
    std::vector<int> calls;
    std::vector<float> seen;

    // The offset of 1000 separates processed zeros, which come out as 1000, from frames that never
    // passed through here.
    void step(float* const* in, float* const* out, int n)
    {
        calls.push_back(n);
        for (int i = 0; i < n; ++i)
        {
            seen.push_back(in[0][i]);
            out[0][i] = in[0][i] + 1000.0f;
            out[1][i] = in[1][i] + 1000.0f;
        }
    }
};

struct AdapterFixture : ::testing::Test
{
    BlockSizeAdapter adapter;
    Recorder recorder;
    float next = 1.0f; // the next input sample value

    void SetUp() override
    {
        // The block of 4 gives the three-frame delay that the fixture's tests count on.
        adapter.prepare(4);
        adapter.setMaxFrames(4096);
        adapter.reset();
    }

    // One callback of `frames` frames of a rising ramp; returns the left output.
    std::vector<float> callback(int frames)
    {
        const auto n = static_cast<size_t>(frames);
        // Outputs start at -1, a value the recorder never yields for this ramp, so an unwritten
        // frame is noticed.
        std::vector<float> inL(n), inR(n), outL(n, -1.0f), outR(n, -1.0f);
        // The ramp runs on across callbacks, so a lost or repeated frame at a boundary breaks the
        // sequence.
        for (int i = 0; i < frames; ++i)
            inL[size_t(i)] = inR[size_t(i)] = next++;
        const float* in[] = {inL.data(), inR.data()};
        float* out[] = {outL.data(), outR.data()};
        adapter.process(&recorder, &Recorder::step, in, out, frames);
        EXPECT_EQ(outL, outR);
        return outL;
    }
};
} // namespace

TEST_F(AdapterFixture, FirstCallbackIsServedWholeBehindTheZeroedRemainder)
{
    EXPECT_EQ(adapter.maxFrames(), 4096);
    // Three zeros plus 256 new frames make 259; 256 of them are processed and 3 wait. The recorder
    // therefore sees 0, 0, 0, 1 and so on up to 253.
    const auto out = callback(256);
    ASSERT_EQ(recorder.calls, std::vector<int>{256});
    EXPECT_EQ(recorder.seen[0], 0.0f);
    EXPECT_EQ(recorder.seen[2], 0.0f);
    EXPECT_EQ(recorder.seen[3], 1.0f);
    EXPECT_EQ(recorder.seen[255], 253.0f);
    EXPECT_EQ(out[0], 1000.0f);
    EXPECT_EQ(out[255], 1253.0f);
    EXPECT_EQ(adapter.pendingInputFrames(), 3);
    EXPECT_EQ(adapter.pendingOutputFrames(), 0);
}

TEST_F(AdapterFixture, SteadySixFrameCallbacksKeepThePendingSumAtThree)
{
    // 3 + 6 = 9 frames give a call of 8 with 1 left over; 6 of the 8 outputs are delivered and 2
    // wait.
    callback(6);
    EXPECT_EQ(recorder.calls, std::vector<int>{8});
    EXPECT_EQ(adapter.pendingOutputFrames(), 2);
    EXPECT_EQ(adapter.pendingInputFrames(), 1);
    // 1 + 6 = 7 frames give a call of 4 with 3 left over, and the 2 waiting outputs plus 4 new
    // ones fill the callback exactly.
    callback(6);
    EXPECT_EQ(recorder.calls, (std::vector<int>{8, 4}));
    for (int i = 0; i < 20; ++i)
    {
        callback(6);
        EXPECT_EQ(adapter.pendingInputFrames() + adapter.pendingOutputFrames(), 3);
    }
}

TEST_F(AdapterFixture, ShortCallbackIsServedFromTheOutputFifo)
{
    callback(6); // leaves 2 frames in the output FIFO, 1 in the remainder
    const auto out = callback(1);
    // One waiting frame plus one new frame is less than a block, so no second call is made.
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(out[0], 1004.0f); // output frame 6 carries input frame 3, the ramp value 4
}

TEST_F(AdapterFixture, VaryingCallbacksDelayTheSignalByExactlyThreeFrames)
{
    std::vector<float> all;
    for (int frames : {256, 1, 255, 4096, 3, 7, 2, 64})
    {
        const auto out = callback(frames);
        ASSERT_EQ(out.size(), size_t(frames));
        all.insert(all.end(), out.begin(), out.end());
        EXPECT_EQ(adapter.pendingInputFrames() + adapter.pendingOutputFrames(), 3);
    }
    for (int call : recorder.calls)
        EXPECT_EQ(call % 4, 0);
    // Frames 0 to 2 carry the initial zeros; frame 3 carries the first ramp value and reads 1001.
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], i < 3 ? 1000.0f : 1000.0f + float(i - 2)) << "frame " << i;
}

TEST(BlockSizeAdapter, OutputsZerosWhenUnpreparedOrWithoutOwner)
{
    BlockSizeAdapter adapter;
    Recorder recorder;
    float in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    float outL[8], outR[8];
    const float* ins[] = {in, in};
    float* outs[] = {outL, outR};
    auto expectSilence = [&]
    {
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(outL[i] + outR[i], 0.0f);
    };
    std::fill(outL, outL + 8, 9.0f);
    std::fill(outR, outR + 8, 9.0f);
    // The adapter has not been prepared yet, so it must write zeros and leave the recorder
    // uncalled.
    adapter.process(&recorder, &Recorder::step, ins, outs, 8);
    expectSilence();

    adapter.prepare(4);
    adapter.setMaxFrames(64);
    adapter.reset();
    std::fill(outL, outL + 8, 9.0f);
    // Now it is prepared but has no object to call the method on, which must also end in zeros.
    adapter.process(static_cast<Recorder*>(nullptr), &Recorder::step, ins, outs, 8);
    expectSilence();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(BlockSizeAdapter, ChangingTheBlockKeepsTheLatencyOneBlockLessOneFrame)
{
    BlockSizeAdapter adapter;
    adapter.setInputChannelCount(2);
    adapter.setOutputChannelCount(2);
    adapter.prepare(4);
    adapter.setBlockSize(16);
    adapter.setMaxFrames(100);
    adapter.reset();
    // 100 is not a multiple of 16, so the limit is raised to 7 x 16 = 112; the zeroed remainder
    // grows to 16 - 1 = 15 frames.
    EXPECT_EQ(adapter.maxFrames(), 112);
    EXPECT_EQ(adapter.pendingInputFrames(), 15);
    adapter.release();
    EXPECT_FALSE(adapter.isPrepared());
    EXPECT_EQ(adapter.blockSize(), 0);
}
