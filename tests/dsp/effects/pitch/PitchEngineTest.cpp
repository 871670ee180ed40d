// The shared pitch engine: its slot rule, its latency, the correction, the voices and their fades.
#include "dsp/effects/pitch/PitchEngine.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace EffectTest;

namespace
{
constexpr float fs = 44100.0f;

struct Engine
{
    PitchEngine engine;
    explicit Engine(std::initializer_list<int> slotTypes = {}, float rate = fs)
    {
        engine.initDefaults();
        engine.setSampleRate(rate);
        engine.setBlockSize(PitchEngine::pieceFrames);
        int slot = 0;
        for (const int type : slotTypes)
            engine.setFxSlot(slot++, type);
    }
    std::vector<float> play(int slot, const std::vector<float>& x, int block = 256)
    {
        std::vector<float> y(x.size());
        for (size_t pos = 0; pos < x.size(); pos += size_t(block))
        {
            const int n = int(std::min(x.size() - pos, size_t(block)));
            engine.processMono(slot, engine.slotType(slot), x.data() + pos, y.data() + pos, n);
        }
        return y;
    }
};
} // namespace

TEST(PitchEngine, TheSlotRuleLetsAtMostTwoDifferentEffectsRunWithTheVoicesSecond)
{
    struct Case
    {
        int first, slot, type;
        bool accepted;
    };
    for (const Case c : {Case{1, 1, 4, true},
                         {2, 1, 3, true},
                         {1, 1, 2, true},
                         {2, 1, 2, false},
                         {1, 1, 1, false},
                         {3, 1, 1, false},
                         {4, 1, 0, true},
                         {0, 1, 4, true},
                         {0, 2, 1, false},
                         {1, 2, 0, true},
                         {1, 3, 1, false},
                         {1, 0, 4, true}})
    {
        Engine e({c.first});
        EXPECT_EQ(e.engine.setFxSlot(c.slot, c.type), c.accepted)
            << c.first << " " << c.slot << " " << c.type;
        EXPECT_EQ(e.engine.slotType(c.slot), c.accepted ? c.type : (c.slot == 0 ? c.first : 0));
        EXPECT_EQ(e.engine.refusedRequests(), c.accepted ? 0 : 1);
        if (!c.accepted)
        {
            EXPECT_EQ(e.engine.lastRefusedRequest(), (std::array<int, 2>{c.slot, c.type}));
        }
    }
}

// The rig assigns slot 0 first: a Choir left alone after the correction before it was removed takes
// slot 0, where the second slot's old Choir would otherwise refuse it.
TEST(PitchEngine, ARequestForTheFirstSlotStartsANewAssignment)
{
    Engine e({PitchEngine::correction, PitchEngine::choir});
    EXPECT_TRUE(e.engine.setFxSlot(0, PitchEngine::none));
    EXPECT_TRUE(e.engine.setFxSlot(0, PitchEngine::choir));
    EXPECT_EQ(e.engine.slotType(1), PitchEngine::none);
    EXPECT_EQ(e.engine.refusedRequests(), 0);
}

TEST(PitchEngine, ASlotWithoutItsEffectPassesItsInputOnBothOutputs)
{
    Engine e;
    const auto x = guitarNote(196.0f, 0.5f, 4096, fs);
    std::vector<float> left(x.size()), right(x.size());
    float* outs[] = {left.data(), right.data()};
    e.engine.processStereo(0, PitchEngine::choir, x.data(), outs, int(x.size()));
    EXPECT_EQ(left, x);
    EXPECT_EQ(right, x);
    e.engine.setFxSlot(0, PitchEngine::singleVoice);
    EXPECT_EQ(e.play(0, x), x); // neither shift in use
}

TEST(PitchEngine, CorrectionComesOutDelayedByTheTrackerLatency)
{
    Engine e({PitchEngine::correction});
    EXPECT_EQ(e.engine.latencySamples(), 2048);
    const auto x = impulse(8192, 1000);
    const auto y = e.play(0, x, 100);
    for (size_t i = 0; i < y.size(); ++i)
        ASSERT_NEAR(y[i], i == 3048 ? 1.0f : 0.0f, 1e-6f) << i;
}

TEST(PitchEngine, CorrectionPullsADetunedNoteToTheScale)
{
    struct Case
    {
        float played, expected; // Hz
        int scale;
    };
    // 30 cents sharp of A, 40 flat of E in C major; F sharp pulled to G or F in C major: G (0.7 rule
    // from the first choice, the upper neighbour when on the midpoint).
    for (const Case c : {Case{440.0f * 1.0174797f, 440.0f, 0},
                         {329.63f * 0.9771628f, 329.63f, 0},
                         {196.0f * 1.0174797f, 196.0f, 7}})
    {
        Engine e({PitchEngine::correction});
        e.engine.setScale(c.scale);
        e.engine.setCorrectionGlideMs(1.0f);
        e.engine.setCorrectionStrength(1.0f);
        const auto y = e.play(0, guitarNote(c.played, 0.5f, int(2 * fs), fs));
        EXPECT_NEAR(cents(peakFrequency(y, c.expected, fs, size_t(fs)), c.expected), 0.0, 10.0) << c.played;
    }
}

TEST(PitchEngine, TheChoirVoicesSoundTheDiatonicIntervalsOfThePlayedNote)
{
    struct Case
    {
        float played;
        int steps;
        float semitones; // in C major
    };
    for (const Case c :
         {Case{220.0f, 2, 3}, {261.63f, 2, 4}, {196.0f, -3, -5}, {329.63f, 4, 7}, {146.83f, 1, 2}})
    {
        Engine e({PitchEngine::choir});
        e.engine.setScale(0);
        e.engine.setMix(1.0f);
        e.engine.setVoiceInterval(0, c.steps);
        e.engine.setVoiceEnabled(1, false);
        e.engine.setVoiceEnabled(2, false);
        const auto y = e.play(0, guitarNote(c.played, 0.5f, int(2 * fs), fs));
        const double expected = c.played * std::exp2(c.semitones / 12.0);
        EXPECT_NEAR(cents(peakFrequency(y, expected, fs, size_t(fs)), expected), 0.0, 10.0) << c.played;
    }
}

TEST(PitchEngine, TheMeterShowsFiftyPerSemitoneOfCorrectionEitherWay)
{
    struct Case
    {
        float played, meter; // C + 40 cents is pulled down to C, D - 40 cents up to D (C major)
    };
    for (const Case c : {Case{261.63f * 1.0233739f, -20.0f}, {293.66f / 1.0233739f, 20.0f}})
    {
        Engine e({PitchEngine::correction});
        e.engine.setScale(0);
        e.engine.setCorrectionGlideMs(1.0f);
        e.engine.setCorrectionStrength(1.0f);
        e.play(0, guitarNote(c.played, 0.5f, int(fs), fs));
        EXPECT_NEAR(e.engine.correctionMeter(), c.meter, 2.0f) << c.played;
    }
}

// A voice switched between a reset and the first block (a model's settings arriving) is as set from the
// first sample; later switches fade, and one switched back within its fade returns from where it was.
TEST(PitchEngine, AVoiceSwitchedBackWithinItsFadeReturnsFromTheLevelItReached)
{
    Engine e({PitchEngine::choir});
    const std::vector<float> x(128 * 4, 0.0f);
    e.engine.setVoiceEnabled(0, false);
    e.play(0, std::vector<float>(128, 0.0f), 128);
    EXPECT_EQ(e.engine.voiceFadeLevel(0), 0.0f);
    e.engine.setVoiceEnabled(0, true);
    e.play(0, x, 128);
    const float reached = e.engine.voiceFadeLevel(0);
    EXPECT_NEAR(reached, 512.0f / (0.05f * fs), 1e-5f);
    e.engine.setVoiceEnabled(0, false);
    e.play(0, std::vector<float>(128, 0.0f), 128);
    EXPECT_NEAR(e.engine.voiceFadeLevel(0), reached - 128.0f / (0.05f * fs), 1e-5f);
}

// A bypassed slot passes its input at once and feeds nothing; a slot beyond the three is ignored.
TEST(PitchEngine, ABypassedSlotPassesItsInputUntilItIsEngagedAgain)
{
    Engine e({PitchEngine::correction});
    const auto x = guitarNote(196.0f * 1.0174797f, 0.5f, int(fs / 2), fs);
    e.engine.setSlotBypass(0, true);
    e.engine.setSlotBypass(3, true);
    EXPECT_TRUE(e.engine.slotBypassed(0));
    EXPECT_FALSE(e.engine.slotBypassed(3));
    EXPECT_EQ(e.play(0, x), x);
    EXPECT_EQ(e.engine.trackedFrames(), 0);
    e.engine.setSlotBypass(0, false);
    EXPECT_NE(e.play(0, x), x);
    EXPECT_GT(e.engine.trackedFrames(), 0);
}

// The dry path is the undelayed input; the voices follow after the tracker's latency at the earliest.
TEST(PitchEngine, TheThreeVoiceMixPlaysTheDryInputAtOnceAndTheVoicesLater)
{
    const auto x = guitarNote(196.0f, 0.5f, int(fs), fs);
    for (const int type : {PitchEngine::doubling, PitchEngine::choir})
    {
        Engine e({type});
        e.engine.setMix(0.0f);
        EXPECT_EQ(e.play(0, x, 100), x);
        e.engine.reset();
        e.engine.setMix(0.5f);
        const auto y = e.play(0, x, 100);
        for (size_t i = 0; i < 2048; ++i)
            ASSERT_FLOAT_EQ(y[i], 0.70710677f * x[i]) << i;
        EXPECT_GT(rms(y, 4096), 0.8 * rms(x, 4096)); // the voices are in
    }
}

// Semitones from C major degree `degree` to the degree `steps` above (or below) it.
static int majorScaleShift(int degree, int steps)
{
    constexpr int offsets[] = {0, 2, 4, 5, 7, 9, 11};
    const auto semitonesOf = [&](int d)
    { return 12 * (d >= 0 ? d / 7 : (d - 6) / 7) + offsets[((d % 7) + 7) % 7]; };
    return semitonesOf(degree + steps) - semitonesOf(degree);
}

// Every interval up and down an octave on every guitar note the tracker accepts (above 109 Hz: the open
// low E is below it).
TEST(PitchEngine, EveryChoirIntervalIsWithinTenCentsOverTheGuitarRange)
{
    for (const float played : guitarGrid)
    {
        if (played < 109.0f) continue;
        const int midi = int(std::lround(69.0 + 12.0 * std::log2(played / 440.0)));
        const int degree =
            std::array<int, 12>{0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6}[size_t(midi % 12)] + 7 * (midi / 12);
        for (int steps = -7; steps <= 7; ++steps)
        {
            if (steps == 0) continue;
            Engine e({PitchEngine::choir});
            e.engine.setScale(0);
            e.engine.setMix(1.0f);
            e.engine.setVoiceInterval(0, steps);
            e.engine.setVoiceEnabled(1, false);
            e.engine.setVoiceEnabled(2, false);
            const auto y = e.play(0, guitarNote(played, 0.5f, int(3 * fs), fs));
            const double expected = played * std::exp2(majorScaleShift(degree, steps) / 12.0);
            EXPECT_NEAR(cents(peakFrequency(y, expected, fs, size_t(fs)), expected), 0.0, 10.0)
                << played << " Hz by " << steps << " steps";
        }
    }
}

// A note already on the scale comes out where it went in, at the common rates: pure tones (whose
// autocorrelation peak is broad) as well as plucked notes, A2 to E5. A listener hears 3
// cents between two notes played together; a pitch fix adds less than that to an in-tune note.
TEST(PitchEngine, CorrectionLeavesAnInTuneNoteInTune)
{
    for (const float rate : {44100.0f, 48000.0f})
        for (const bool pure : {true, false})
            for (const float played : {110.0f, 196.0f, 220.0f, 329.63f, 659.26f})
            {
                Engine e({PitchEngine::correction}, rate);
                e.engine.setScale(NoteQuantizer::chromatic);
                e.engine.setCorrectionGlideMs(1.0f);
                e.engine.setCorrectionStrength(1.0f);
                const auto x = pure ? sine(played, 0.5f, int(2 * rate), rate)
                                    : guitarNote(played, 0.5f, int(2 * rate), rate);
                const auto y = e.play(0, x);
                EXPECT_NEAR(cents(peakFrequency(y, played, rate, size_t(rate)), played), 0.0, 3.0)
                    << (pure ? "pure " : "plucked ") << played << " Hz at " << rate;
            }
}
