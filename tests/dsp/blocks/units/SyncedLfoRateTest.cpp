// The synced LFO rate: free, one cycle per note, its floor, and when a change may move it.
#include "dsp/blocks/units/SyncedLfoRate.h"

#include <gtest/gtest.h>

using QN::ZRB::TK::SyncedLfoRate;

TEST(SyncedLfoRate, RunsFreeOrOneCyclePerNoteNoSlowerThanItsFloor)
{
    SyncedLfoRate lfo;
    lfo.rate = 3.0f;
    EXPECT_FALSE(lfo.setTempoSync(3, 0, 120.0f)); // heard only with sync on
    EXPECT_EQ(lfo.frequency(0.1f), 3.0f);
    EXPECT_TRUE(lfo.setBpmSync(true));
    EXPECT_FALSE(lfo.setBpmSync(true));
    EXPECT_FLOAT_EQ(lfo.frequency(0.1f), 2.0f); // a quarter at 120 BPM
    EXPECT_TRUE(lfo.setTempoSync(4, 1, 5.0f));  // a dotted half at 5 BPM lasts 18 s
    EXPECT_EQ(lfo.frequency(0.1f), 0.1f);
    lfo.setTempoSync(3, 0, 0.0f); // no tempo: the free rate holds
    EXPECT_EQ(lfo.frequency(0.1f), 3.0f);
}
