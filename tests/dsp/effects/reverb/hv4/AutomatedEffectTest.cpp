// The effect library's base: sub-blocks, parameter ramps, jumps and tempo-synchronised values.
#include "dsp/effects/reverb/hv4/AutomatedEffect.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::FX::HV4::Effects;

namespace
{
// The closing nullptr ends the list, since the table carries no count of its names.
constexpr const char* modeNames[] = {"A", "B", nullptr};
// Index and id agree in each row, so the tests can use one number for both. Only "Length" carries
// a 1 in the sixth field, which makes it the row that tempo sync acts on.
constexpr EffectParameterEntry probeEntries[] = {
    {0, "Level", 0.5f, "", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {1, "Mode", 0.0f, "", 1, 0, choiceParameter, modeNames, libraryRampStep, 0},
    {2, "Length", 0.25f, "s", 1, 1, continuousParameter, nullptr, libraryRampStep, 0},
    {3, "Meter", 0.0f, "", 1, 0, displayOnlyParameter, nullptr, 0.0f, 1},
};
// The 4 must match the number of rows in probeEntries.
constexpr EffectDescriptor probeDescriptor{7, "Probe", "PROBE", 4, probeEntries};

// Records every sub-block (its offset into the host block and its length) and every coefficient update.
class Probe : public AutomatedEffect<Probe>
{
public:
    struct Call
    {
        long offset;
        int frames;
        float level;
    };

    // The initialiser of `updates` runs after the base constructor, so the count starts from this
    // one call.
    Probe() : AutomatedEffect(probeDescriptor) { updateParameters(); }

    // The extra element gives both buffers a real address even when `frames` is 0.
    void run(int frames)
    {
        std::vector<float> in(size_t(frames) + 1), out(size_t(frames) + 1);
        // Must be set before process, because processBlock measures its offsets from here.
        origin = in.data();
        const float* ins[2] = {in.data(), in.data()};
        float* outs[2] = {out.data(), out.data()};
        process(ins, outs, frames);
    }
    float current(int i) const { return parameterState(i).current; }

    std::vector<Call> calls;
    int updates = 0;

private:
    // Lets the base reach the private updateParameters and processBlock.
    friend AutomatedEffect<Probe>;
    void updateParameters() { ++updates; }
    void processBlock(const float* inL, const float*, float*, float*, int n)
    {
        // Takes the level as it stands when the sub-block is played, so a ramp step already made
        // for it is included.
        calls.push_back({long(inL - origin), n, value(0)});
    }
    const float* origin = nullptr;
};
} // namespace

TEST(AutomatedEffect, CutsTheHostBlockIntoSubBlocksAndUpdatesOnlyWhenAParameterMoved)
{
    Probe probe;
    ASSERT_EQ(probe.updates, 1); // the construction's own
    probe.run(0);
    EXPECT_TRUE(probe.calls.empty());

    probe.run(150);
    ASSERT_EQ(probe.calls.size(), 3u);
    // 150 frames split into 64 + 64 + 22; the rest is played at once, not held for the next call.
    const long offsets[] = {0, 64, 128};
    const int frames[] = {64, 64, 22};
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(probe.calls[k].offset, offsets[k]);
        EXPECT_EQ(probe.calls[k].frames, frames[k]);
    }
    EXPECT_EQ(probe.updates, 1) << "parameters at their targets cost no update";

    EXPECT_FALSE(probe.setParameter(99, 0.3f));
    EXPECT_TRUE(probe.setParameter(1, 1.0f));
    probe.run(10);
    EXPECT_EQ(probe.updates, 2);
    EXPECT_EQ(probe.current(1), 1.0f) << "a choice list jumps in the first sub-block";
}

TEST(AutomatedEffect, AFullScaleMoveRampsOverFiveThousandSamples)
{
    Probe probe;
    // From the default 0.5 to 1.5 is a distance of 1.0, and 1.0 / 0.0002 per sample makes 5000
    // samples.
    probe.setParameter(0, 1.5f);
    int processed = 0;
    for (int block : {100, 100, 37, 333}) // sub-blocks of 64 and the rests
    {
        const size_t before = probe.calls.size();
        // Read before the run, since the first sub-block already includes its own step: 64 frames
        // move the level by 0.0128, a rest of 36 by 0.0072.
        float level = probe.current(0);
        probe.run(block);
        processed += block;
        for (size_t k = before; k < probe.calls.size(); ++k)
        {
            EXPECT_NEAR(probe.calls[k].level - level, 0.0002f * float(probe.calls[k].frames), 1e-6f);
            level = probe.calls[k].level;
        }
    }
    // One sample short of the end about 0.0002 is still missing, twice the margin of 1e-4 tested
    // here.
    probe.run(4999 - processed);
    EXPECT_LT(probe.current(0), 1.5f - 1e-4f);
    probe.run(1);
    EXPECT_NEAR(probe.current(0), 1.5f, 1e-5f)
        << "there after 5000 samples, to the float rounding of the steps";
    // A further sub-block takes up the rounding remainder and lands exactly on the target; only
    // then do the updates stop.
    probe.run(64);
    EXPECT_EQ(probe.current(0), 1.5f);
    const int updates = probe.updates;
    probe.run(64);
    EXPECT_EQ(probe.updates, updates);
}

TEST(AutomatedEffect, NoteLengthsOfTheTempoDivisions)
{
    struct Case
    {
        int code;
        float bpm, rate, samples;
    };
    // At 120 bpm and 48 kHz a quarter is 60 / 120 · 48000 = 24000 samples and a whole 96000.
    // Dotted is 1.5 times that, 144000, and triplet two thirds, 64000.
    const Case cases[] = {
        {17, 120.0f, 48000.0f, 144000.0f}, // dotted whole
        {18, 120.0f, 48000.0f, 64000.0f},  // triplet whole
        {10, 60.0f, 44100.0f, 44100.0f},   // quarter
        {8, 120.0f, 48000.0f, 8000.0f},    // triplet eighth
        {19, 120.0f, 48000.0f, 2250.0f},   // dotted 1/64
        {20, 120.0f, 48000.0f, 1000.0f},   // triplet 1/64
        {0, 120.0f, 48000.0f, 1500.0f},    // 1/64
        {99, 120.0f, 48000.0f, 96000.0f},  // outside the table: whole
    };
    for (const Case& c : cases)
        EXPECT_NEAR(syncedNoteLength(c.code, c.bpm, c.rate), c.samples, c.samples * 1e-6f) << c.code;
}

TEST(AutomatedEffect, TempoSyncSwapsInTheSyncedValueAndJumpsTheNextSubBlock)
{
    Probe probe;
    probe.setSampleRate(48000.0f);
    probe.setTempo(120.0f);
    EXPECT_FLOAT_EQ(probe.parameterState(2).synced, 24000.0f); // a quarter note
    probe.setTempo(0.0f);
    EXPECT_FLOAT_EQ(probe.parameterState(2).synced, 24000.0f) << "no tempo keeps the synced value";
    probe.setTempo(120.0f);

    // Leaves "Level" on its way from 0.5 to 1.0 with no block played, so the jump forced by the
    // switch can be seen on it below.
    probe.setParameter(0, 1.0f);
    const int updates = probe.updates;
    probe.setTempoSync(true);
    EXPECT_EQ(probe.updates, updates + 1) << "every parameter is applied at once";
    EXPECT_FLOAT_EQ(probe.current(2), 24000.0f);
    EXPECT_FLOAT_EQ(probe.parameterState(2).unsynced, 0.25f);
    probe.setTempoSync(true);
    EXPECT_EQ(probe.updates, updates + 1) << "the same switch again does nothing";

    probe.run(64);
    EXPECT_FLOAT_EQ(probe.current(0), 1.0f) << "forced: the moving parameter jumps";
    probe.setParameter(0, 0.0f);
    probe.run(64);
    EXPECT_NEAR(probe.current(0), 1.0f - 64 * 0.0002f, 1e-6f) << "then ramping resumes";

    // Only the target is checked, as no block has run since: 60 / 60 · 48000 = 48000.
    probe.setTempo(60.0f);
    EXPECT_FLOAT_EQ(probe.parameterState(2).target, 48000.0f) << "a new tempo retargets the synced value";
    // Switching back restores both current and target from the kept unsynced 0.25, without a
    // process call.
    probe.setTempoSync(false);
    EXPECT_FLOAT_EQ(probe.current(2), 0.25f);
    EXPECT_FLOAT_EQ(probe.parameterState(2).target, 0.25f);
}
