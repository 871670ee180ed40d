#include "dsp/amps/bass-acoustic/acoustic/AcousticEffectSlots.h"

#include "tests/dsp/amps/bass-acoustic/acoustic/RecordingEffectUnits.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// The slots run in place on a copy of x.
std::vector<float> runSlots(AcousticEffectSlots& slots, std::vector<float> x)
{
    for (size_t at = 0; at < x.size(); at += block)
        slots.process(x.data() + at, int(std::min(x.size() - at, size_t(block))));
    return x;
}

struct Slots : ::testing::Test
{
    Slots() : slots(makeRecordingUnits())
    {
        slots.prepare();
        slots.setSampleRate(fs);
        slots.setMaxBlockSize(block);
        slots.reset();
    }
    RecordingEffectUnits::Log& log = recordedUnits();
    AcousticEffectSlots slots;
};
} // namespace

// 3x rounded, halves away from zero: 1/6 is the room, 1/2 the large hall.
TEST_F(Slots, TypeKnobsRoundToTheNearestType)
{
    const struct
    {
        float x;
        int type;
    } cases[] = {{0.0f, 0}, {1.0f / 6.0f, 1}, {0.49f, 1}, {0.5f, 2}, {5.0f / 6.0f, 3}, {1.0f, 3}};
    for (const auto& c : cases)
    {
        slots.setFx1Type(c.x);
        slots.setFx2Type(c.x);
        EXPECT_EQ(slots.reverbType(), c.type) << c.x;
        EXPECT_EQ(slots.timeType(), c.type) << c.x;
        EXPECT_EQ(log.reverbType, c.type) << "the selected reverb is set as the type changes";
    }
}

// The wet stereo sum is added at the square of the level; the large hall alone hears a 1 kHz high-pass.
TEST_F(Slots, ReverbIsAddedAtTheSquareOfItsLevelAndTheLargeHallIsHighPassed)
{
    slots.setFx1Enabled(true);
    slots.setFx1Level(0.5f);
    for (const float type : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f})
    {
        slots.setFx1Type(type);
        slots.reset();
        const auto x = EffectTest::sine(100.0f, 0.1f, 4800, fs);
        const auto y = runSlots(slots, x);
        // The recording reverb echoes its input, so 100 Hz comes out 1.25 times as loud, all but unchanged
        // behind the high-pass (1 + 0.25 H with |H| about 0.1 a quarter turn ahead).
        const double gain = EffectTest::amplitudeAt(y, 100.0f, fs, 2400) / 0.1;
        const double expected = slots.reverbType() == 2 ? 1.0 : 1.25;
        EXPECT_NEAR(gain, expected, 0.01) << "type " << slots.reverbType();
        EXPECT_EQ(log.lastRunType, slots.reverbType());
    }
}

TEST_F(Slots, AnEffectThatIsOffNeitherRunsNorChangesTheSignal)
{
    slots.setFx1Type(0.0f);
    slots.setFx2Type(1.0f / 3.0f);
    const auto x = EffectTest::sine(440.0f, 0.3f, 640, fs);
    EXPECT_EQ(runSlots(slots, x), x);
    EXPECT_EQ(log.reverbRuns, 0);
    EXPECT_EQ(log.echoRuns, 0);
}

// The time knob is 20 ms to 1 s; synced, the delay takes the note at the tempo instead.
TEST_F(Slots, DelayFollowsItsTimeKnobOrTheTempo)
{
    slots.setFx2Type(0.0f);
    slots.setFx2Time(0.0f);
    EXPECT_NEAR(slots.delayUnit().delayTarget(), 0.020f * fs, 1.0f);
    slots.setFx2Time(1.0f);
    EXPECT_NEAR(slots.delayUnit().delayTarget(), 1.0f * fs, 1.0f);
    slots.setTempoSync(3, 0, 120.0f); // a quarter note at 120 BPM
    slots.setBpmSync(1.0f);
    EXPECT_NEAR(slots.delayUnit().delayTarget(), 0.5f * fs, 1.0f);
}

// Only the selected unit is written; selecting another sends it the stored knobs, sync and note.
TEST_F(Slots, SettingsReachOnlyTheSelectedUnitAndFollowAChangeOfType)
{
    slots.setFx2Type(1.0f / 3.0f);
    slots.setFx2Level(0.3f);
    slots.setFx2Time(0.7f);
    slots.setBpmSync(1.0f);
    slots.setTempoSync(2, 1, 90.0f);
    ASSERT_TRUE(log.echo);
    EXPECT_FALSE(log.flanger);
    EXPECT_FLOAT_EQ(log.echo->level, 0.3f);
    EXPECT_FLOAT_EQ(log.echo->time, 0.7f);
    EXPECT_TRUE(log.echo->sync);
    EXPECT_EQ(log.echo->division, 2);
    EXPECT_EQ(log.echo->type, 1);
    EXPECT_FLOAT_EQ(log.echo->tempo, 90.0f);

    slots.setFx2Type(1.0f);
    ASSERT_TRUE(log.flanger);
    EXPECT_FLOAT_EQ(log.flanger->level, 0.3f);
    EXPECT_TRUE(log.flanger->sync);
    slots.setTempoSync(4, 0, 140.0f);
    EXPECT_FLOAT_EQ(log.echo->tempo, 90.0f) << "a tempo change reaches the selected unit only";
    EXPECT_FLOAT_EQ(log.flanger->tempo, 140.0f);
}

// The chorus keeps its rate on the time knob whatever the sync.
TEST_F(Slots, ChorusIgnoresTheTempo)
{
    slots.setFx2Type(2.0f / 3.0f);
    slots.setFx2Time(0.5f);
    const float rate = slots.chorusUnit().rate();
    slots.setBpmSync(1.0f);
    slots.setTempoSync(0, 0, 200.0f);
    EXPECT_FLOAT_EQ(slots.chorusUnit().rate(), rate);
    EXPECT_NEAR(rate, 0.1f + 8.6f * 0.25f, 1e-5f);
}
