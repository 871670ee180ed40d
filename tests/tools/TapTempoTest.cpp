/*
 * Covers tempo tapping and the manager that stands between the metronome click and a delegate.
 * Taps carry their own times, so nothing here waits on a clock. The manager passes the tempo on to
 * the click, reports state and tempo to the delegate, and tells from a sample position whether the
 * tempo light is lit.
 */
#include "tools/MetronomeManager.h"
#include "tools/TapTempo.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// Taps at the given times; answers each tap's "changed" and the tempo after the last.
std::pair<std::vector<bool>, float> tapAt(const std::vector<float>& times)
{
    TapTempo tempo;
    std::vector<bool> changed;
    for (float t : times)
        changed.push_back(tempo.tap(Instant{t}));
    return {changed, tempo.currentBpm()};
}

// The mean is taken over tempos, not interval lengths: 120, 120 and 80 BPM give 106.67, while the
// mean of 0.5, 0.5 and 0.75 s would give 102.86.
TEST(TapTempo, TheFourthTapGivesTheMeanOfThreeIntervals)
{
    const auto [changed, bpm] = tapAt({1.0f, 1.5f, 2.0f, 2.5f});
    EXPECT_EQ(changed, (std::vector<bool>{false, false, false, true}));
    EXPECT_FLOAT_EQ(bpm, 120.0f);
    // Later taps take the mean of the last three intervals.
    EXPECT_NEAR(tapAt({1.0f, 1.5f, 2.0f, 2.5f, 3.25f}).second, (120.0f + 120.0f + 80.0f) / 3.0f, 1e-3f);
}

TEST(TapTempo, APauseRestartsTheSeriesAndTheMeanIsHeldInRange)
{
    // 1.2 s is longer than a beat at 55 BPM: the tap after it starts a new series.
    const auto [changed, bpm] = tapAt({1.0f, 1.5f, 2.0f, 3.2f, 3.7f, 4.2f});
    // 60 / 55 is about 1.09 s, so the tap at 3.2 is the first of a new series and 4.2 only its
    // third. The next call adds the fourth.
    EXPECT_EQ(changed, std::vector<bool>(6, false));
    EXPECT_EQ(bpm, 0.0f);
    EXPECT_FLOAT_EQ(tapAt({1.0f, 1.5f, 2.0f, 3.2f, 3.7f, 4.2f, 4.7f}).second, 120.0f);
    EXPECT_FLOAT_EQ(tapAt({1.0f, 1.2f, 1.4f, 1.6f}).second, 240.0f); // 300 BPM tapped
    EXPECT_FLOAT_EQ(tapAt({1.0f, 2.0f, 3.0f, 4.0f}).second, 60.0f);
}

class RecordingDelegate : public MetronomeManagerDelegate
{
public:
    void metronomeStateChanged(unsigned s) override { states.push_back(s); }
    void metronomeTempoChanged(float bpm) override { tempos.push_back(bpm); }
    std::vector<unsigned> states;
    std::vector<float> tempos;
};

TEST(MetronomeManager, ForwardsStateAndTempoAndTellsItsDelegate)
{
    MetronomeClick click;
    MetronomeManager manager(&click);
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    EXPECT_EQ(manager.getState(), 0u);
    EXPECT_EQ(manager.getTempo(), 120.0f);
    manager.setState(2);
    manager.setState(1);
    manager.setTempo(90.0f);
    EXPECT_EQ(delegate.states, (std::vector<unsigned>{2, 1}));
    EXPECT_EQ(delegate.tempos, std::vector<float>{90.0f});
    EXPECT_EQ(click.tempo(), 90.0f);
    EXPECT_DOUBLE_EQ(manager.blinkAnimationDuration(), 60.0 / 90.0);
}

TEST(MetronomeManager, TheTempoLightIsLitFortyMillisecondsEachBeat)
{
    // Works without a click. At the initial 120 BPM a beat is 22050 samples and 40 ms are 1764, so
    // offsets 0 to 1763 of a beat are lit.
    MetronomeManager manager;
    struct Case
    {
        uint64_t position;
        bool lit;
    };
    for (const auto& [position, lit] : {Case{0, true}, Case{1763, true}, Case{1764, false}, Case{22049, false},
                                        Case{22050, true}, Case{22050 + 1763, true}, Case{22050 + 1764, false}})
        EXPECT_EQ(manager.shouldBlink(position), lit) << position;
    // Tempo 0 has no beat length, so the light stays dark even at position 0.
    manager.setTempo(0.0f);
    EXPECT_FALSE(manager.shouldBlink(0));
}
} // namespace
