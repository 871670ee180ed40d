/*
 * Plays synthesised sines into the tuner in blocks of 256 samples at 44100 Hz, then asks for note,
 * octave and cents. The fixture sets the rate and block size before the first block. Notes count
 * from A as 0.
 */
#include "tools/BasicTuner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QN::ZRB::TK::BasicTuner;

namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 256;

struct TunerFixture : testing::Test
{
    BasicTuner tuner;
    // Lives across feed calls, so a second tone goes on where the first stopped, without a jump in
    // the wave.
    double phase = 0.0;

    void SetUp() override
    {
        tuner.setSampleRate(fs);
        tuner.setMaxBlockSize(block);
    }

    // Feeds seconds of a sine (or silence with amplitude 0) and returns
    // getNote's verdict at the end.
    void feed(double hz, float amplitude, float seconds)
    {
        std::vector<float> x(block);
        // Only whole blocks are fed: 0.03 s is 1323 samples, which makes 5 blocks or 1280 samples.
        for (int b = 0; b < int(seconds * fs / block); ++b)
        {
            for (auto& v : x)
            {
                v = amplitude * float(std::sin(phase));
                phase += 6.283185307179586 * hz / fs;
            }
            tuner.process(x.data(), block);
        }
    }

    struct Reading
    {
        bool found = false;
        int note = -1;
        int octave = -1;
        float cents = 0.0f;
    };

    Reading read()
    {
        Reading r;
        r.found = tuner.getNote(&r.note, &r.octave, &r.cents);
        return r;
    }
};

struct NoteCase
{
    double hz;
    int note;
    int octave;
};

class BasicTunerNotes : public TunerFixture, public testing::WithParamInterface<NoteCase>
{
};

} // namespace

TEST_P(BasicTunerNotes, ReadsTheNoteOfASteadyTone)
{
    const NoteCase c = GetParam();
    feed(c.hz, 0.5f, 1.0f);
    const Reading r = read();
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.note, c.note);
    EXPECT_EQ(r.octave, c.octave);
    EXPECT_NEAR(r.cents, 0.0f, 2.0f);
    EXPECT_NEAR(tuner.getFrequency(), c.hz, c.hz * 0.002);
}

// The octave number steps up at C, not at A: 261.63 Hz is note 3 of octave 4, below the 440 Hz
// that is note 0 of the same octave.
INSTANTIATE_TEST_SUITE_P(GuitarAndBass, BasicTunerNotes,
                         testing::Values(NoteCase{440.0, 0, 4}, NoteCase{261.63, 3, 4}, NoteCase{82.41, 7, 2},
                                         NoteCase{41.20, 7, 1}, NoteCase{110.0, 0, 2},
                                         NoteCase{329.63, 7, 4}));

TEST_F(TunerFixture, TwoAcceptedEstimatesLeaveNoReading)
{
    // Eight crossings per estimate: a few estimates of a 440 Hz tone.
    feed(440.0, 0.5f, 0.03f);
    EXPECT_EQ(tuner.periodEstimate(), 0);
    feed(440.0, 0.5f, 0.5f);
    EXPECT_GT(tuner.periodEstimate(), 0);
}

TEST_F(TunerFixture, LongSilenceClearsTheReading)
{
    feed(440.0, 0.5f, 0.5f);
    ASSERT_GT(tuner.periodEstimate(), 0);
    feed(440.0, 0.0f, 0.5f);
    // The last reading is held through about 0.5 s of silence and is gone after about 1.1 s in
    // total.
    EXPECT_GT(tuner.periodEstimate(), 0);
    feed(440.0, 0.0f, 0.6f);
    EXPECT_EQ(tuner.periodEstimate(), 0);
    EXPECT_FALSE(read().found);
}

TEST_F(TunerFixture, AShiftedReferenceMovesTheNotes)
{
    tuner.setReferencePitch(442.0f);
    // Against a 440 Hz reference this tone would read about 7.9 cents sharp, outside the 2 cents
    // allowed below.
    feed(442.0, 0.5f, 1.0f);
    const Reading r = read();
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.note, 0);
    EXPECT_NEAR(r.cents, 0.0f, 2.0f);
}

TEST_F(TunerFixture, NoiseBelowTheGateNeverReads)
{
    // A steady tone, fed longer than the 1 s that suffices at amplitude 0.5, so the level alone
    // prevents a reading.
    feed(440.0, 0.005f, 1.5f);
    EXPECT_FALSE(read().found);
}
