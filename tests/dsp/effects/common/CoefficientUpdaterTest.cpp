#include "dsp/effects/common/CoefficientUpdater.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
// A set of values that writers fill whole on channel 0 and a flag on channel 1;
// the audio side copies them over and records what it applied.
class Probe final : public QN::ZRB::Coeff::Updater<2>
{
public:
    static constexpr size_t setSize = 64;

    void writeSet(int value, int failAfter = -1)
    {
        writeChannel(0, [&] {
            for (size_t i = 0; i < setSize; ++i)
            {
                if (int(i) == failAfter) throw std::runtime_error("writer failed");
                pending[i] = value;
            }
        });
    }
    void writeFlagAndSet(int value)
    {
        writeChannel(1, [&] {
            flagPending = value;
            writeSet(value);
        });
    }
    // A writer that holds channel 0 until `release` is set.
    void holdChannel(std::atomic<bool>& holding, const std::atomic<bool>& release, int value)
    {
        writeChannel(0, [&] {
            pending.fill(value);
            holding = true;
            while (!release)
                std::this_thread::yield();
        });
    }
    void block() { applyPendingUpdates(); }

    std::array<int, setSize> active{};
    int flag = 0;
    std::vector<int> applied;

private:
    void applyUpdate(int32_t channel) override
    {
        applied.push_back(channel);
        if (channel == 0)
            active = pending;
        else
            flag = flagPending;
    }

    std::array<int, setSize> pending{};
    int flagPending = 0;
};

bool whole(const std::array<int, Probe::setSize>& set)
{
    for (int v : set)
        if (v != set[0]) return false;
    return true;
}
} // namespace

TEST(CoefficientUpdater, AppliesEachDirtyChannelOnceInChannelOrderAndNothingWhenIdle)
{
    Probe probe;
    probe.block();
    EXPECT_TRUE(probe.applied.empty());

    for (int v : {1, 2, 3}) // three writes between two blocks: one apply of the latest
        probe.writeSet(v);
    probe.block();
    EXPECT_EQ(probe.applied, std::vector<int>{0});
    EXPECT_EQ(probe.active[0], 3);

    probe.applied.clear();
    probe.writeFlagAndSet(7); // channel 0 nested in channel 1: both in the same block
    probe.block();
    EXPECT_EQ(probe.applied, (std::vector<int>{0, 1}));
    EXPECT_EQ(probe.flag, 7);
    probe.block();
    EXPECT_EQ(probe.applied.size(), 2u);
}

TEST(CoefficientUpdater, AWriterThatFailsPartWayLeavesNothingToApply)
{
    Probe probe;
    probe.writeSet(1);
    probe.block();
    probe.applied.clear();

    probe.writeSet(2);                                  // complete, not yet applied
    EXPECT_THROW(probe.writeSet(3, 10), std::runtime_error); // overwrites part of it, then fails
    probe.block();
    EXPECT_TRUE(probe.applied.empty());
    EXPECT_EQ(probe.active[0], 1);
    EXPECT_TRUE(whole(probe.active));

    probe.writeSet(4); // the object still works after the failure
    probe.block();
    EXPECT_EQ(probe.active[0], 4);
}

TEST(CoefficientUpdater, TheAudioSideNeverWaitsForAWriterAndLosesNoChange)
{
    Probe probe;
    probe.writeSet(1);
    std::atomic<bool> holding{false}, release{false};
    std::thread writer([&] { probe.holdChannel(holding, release, 5); });
    while (!holding)
        std::this_thread::yield();
    probe.block(); // returns although the channel is dirty: its lock is held
    EXPECT_TRUE(probe.applied.empty());
    release = true;
    writer.join();
    probe.block(); // the writer raised the flag again when it closed
    EXPECT_EQ(probe.applied, std::vector<int>{0});
    EXPECT_EQ(probe.active[0], 5);
}

TEST(CoefficientUpdater, UnderAWriterThreadEveryAppliedSetIsWholeAndTheLastOneArrives)
{
    Probe probe;
    constexpr int writes = 20000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int v = 1; v <= writes; ++v)
            probe.writeSet(v);
        done = true;
    });
    int last = 0;
    while (!done)
    {
        probe.block();
        ASSERT_TRUE(whole(probe.active)) << "a partly written set was applied";
        ASSERT_GE(probe.active[0], last);
        last = probe.active[0];
    }
    writer.join();
    probe.block();
    EXPECT_EQ(probe.active[0], writes);
}
