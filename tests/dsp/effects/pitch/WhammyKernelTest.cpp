// The pedal moves the whammy's shift between the two intervals of its bend or harmony choice.
#include "dsp/effects/pitch/WhammyKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace EffectTest;

namespace
{
constexpr float fs = 44100.0f;

struct Whammy
{
    PitchEngine engine;
    WhammyKernel kernel;
    Whammy()
    {
        engine.initDefaults();
        kernel.setEngine(&engine);
        engine.setFxSlot(0, PitchEngine::singleVoice);
        bringUp(kernel, fs);
    }
};
} // namespace

TEST(WhammyKernel, ThePedalReachesItsIntervalsWithinTenCentsOnGuitarNotes)
{
    struct Case
    {
        bool harmony;
        int choice;
        float pedal, semitones, played;
    };
    for (const Case c : {Case{false, 0, 1.0f, 12, 196.0f},
                         {false, 0, 0.5f, 6, 110.0f},
                         {false, 3, 1.0f, -12, 330.0f},
                         {false, 2, 1.0f, -2, 246.94f},
                         {false, 1, 1.0f, 24, 110.0f},
                         {true, 5, 0.0f, 5, 196.0f},
                         {true, 7, 1.0f, 11, 146.83f},
                         {true, 8, 0.0f, -5, 330.0f}})
    {
        Whammy w;
        c.harmony ? w.kernel.setHarm(float(c.choice)) : w.kernel.setBend(float(c.choice));
        w.kernel.setPedal(c.pedal);
        const auto y = run(w.kernel, guitarNote(c.played, 0.5f, int(2 * fs), fs));
        const double expected = c.played * std::exp2(c.semitones / 12.0);
        EXPECT_NEAR(cents(peakFrequency(y, expected, fs, size_t(fs)), expected), 0.0, 10.0)
            << c.played << " by " << c.semitones;
    }
}

// Bend +12 at the heel is no shift: the kernel fades to dry within one block and stays there.
TEST(WhammyKernel, AtAShiftOfZeroItFadesToTheDrySignalWithinOneBlock)
{
    Whammy w;
    w.kernel.setBend(0.0f);
    w.kernel.setPedal(1.0f);
    const auto x = guitarNote(196.0f, 0.5f, int(fs), fs);
    run(w.kernel, x);
    EXPECT_EQ(w.kernel.state, WhammyKernel::active);
    w.kernel.setPedal(0.0f);
    std::vector<float> y(256);
    w.kernel.process(x.data(), y.data(), 256);
    EXPECT_EQ(y[255], x[255]);
    w.kernel.process(x.data() + 256, y.data(), 256);
    for (size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(y[i], x[256 + i]);
}

TEST(WhammyKernel, HarmonyAddsTheDrySignalAndABendTurnsItOffAtOnce)
{
    Whammy w;
    w.kernel.setHarm(10.0f); // -12 .. +12: no shift at the middle
    w.kernel.setPedal(0.5f);
    const auto x = guitarNote(196.0f, 0.3f, 4096, fs);
    const auto y = run(w.kernel, x);
    for (size_t i = 256; i < y.size(); ++i)
        ASSERT_FLOAT_EQ(y[i], 2.0f * x[i]);
    w.kernel.setBend(5.0f); // not a bend interval: only the harmony goes
    EXPECT_FALSE(w.kernel.harmony);
    EXPECT_EQ(w.kernel.shift, 0.0f);
    const auto z = run(w.kernel, x);
    for (size_t i = 0; i < z.size(); ++i)
        ASSERT_EQ(z[i], x[i]);
}

// A shift that leaves 0 while the kernel fades out turns the fade back instead of leaving it dry.
TEST(WhammyKernel, AShiftThatReturnsDuringAFadeOutIsHeard)
{
    Whammy w;
    w.kernel.setHarm(5.0f);
    const auto x = guitarNote(196.0f, 0.3f, int(fs), fs);
    run(w.kernel, x);
    w.kernel.setBend(0.0f); // pedal 0: no shift, fading out
    w.kernel.setHarm(5.0f); // +5 again before the next block
    run(w.kernel, x);
    EXPECT_EQ(w.kernel.state, WhammyKernel::active);
}

// Every interval either end of the pedal reaches, on every guitar note and on pure tones, at the pitch
// and the level of the note played: the shifted voice stands within 3 dB (a step of level a player
// hears) of the input. In harmony mode the wet voice is the output less the added dry signal.
TEST(WhammyKernel, EveryPedalIntervalIsWithinTenCentsAndThreeDecibelsOverTheGuitarRange)
{
    struct Case
    {
        bool harmony;
        int choice;
        float pedal, semitones;
    };
    const std::vector<Case> cases = {
        {false, 0, 1, 12},  {false, 1, 1, 24},  {false, 2, 1, -2},  {false, 3, 1, -12}, {false, 4, 1, -24},
        {true, 0, 1, 0.25}, {true, 1, 1, -0.5}, {true, 2, 0, 2},    {true, 2, 1, 4},    {true, 3, 0, 3},
        {true, 4, 1, 5},    {true, 6, 0, 7},    {true, 6, 1, 9},    {true, 7, 1, 11},   {true, 8, 0, -5},
        {true, 8, 1, -3},   {true, 9, 0, -7},   {true, 10, 0, -12}, {true, 10, 1, 12}};
    struct Note
    {
        float hz;
        bool pure;
    };
    std::vector<Note> notes;
    for (const float played : guitarGrid)
        notes.push_back({played, false});
    for (const float played : {110.0f, 440.0f})
        notes.push_back({played, true});
    for (const Case& c : cases)
        for (const Note& note : notes)
        {
            Whammy w;
            c.harmony ? w.kernel.setHarm(float(c.choice)) : w.kernel.setBend(float(c.choice));
            w.kernel.setPedal(c.pedal);
            const auto x =
                note.pure ? sine(note.hz, 0.5f, int(3 * fs), fs) : guitarNote(note.hz, 0.5f, int(3 * fs), fs);
            auto y = run(w.kernel, x);
            if (c.harmony)
                for (size_t i = 0; i < y.size(); ++i)
                    y[i] -= x[i];
            const double expected = note.hz * std::exp2(c.semitones / 12.0);
            const std::string what = std::to_string(note.hz) + (note.pure ? " Hz pure" : " Hz plucked") +
                                     " by " + std::to_string(c.semitones);
            EXPECT_NEAR(cents(peakFrequency(y, expected, fs, size_t(fs)), expected), 0.0, 10.0) << what;
            const double level = decibels(amplitudeAt(y, float(expected), fs, size_t(fs)) /
                                          amplitudeAt(x, note.hz, fs, size_t(fs)));
            EXPECT_NEAR(level, 0.0, 3.0) << what;
        }
}
