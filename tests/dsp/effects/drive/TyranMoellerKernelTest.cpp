// The blending overdrive: its clean path, its boost, its voicing switch and its drive.
#include "dsp/effects/drive/TyranMoellerKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// Fields left out of a designated initialiser keep these defaults, so a test names just the knobs
// it is about. The initialisers must follow the order of declaration here, or the tests stop
// compiling.
struct Settings
{
    float gain = 0.85f, tone = 0.73f, mix = 0.88f, level = 0.49f;
    float voice = 0.0f, boost = 0.59f, boostActive = 0.0f;
};

struct Moeller
{
    TyranMoellerKernel kernel;

    explicit Moeller(Settings s = {})
    {
        prepareKernel(kernel, fs);
        kernel.setGain(s.gain);
        kernel.setTone(s.tone);
        kernel.setMix(s.mix);
        kernel.setLevel(s.level);
        kernel.setVoice(s.voice);
        kernel.setBoost(s.boost);
        kernel.setBoostActive(s.boostActive);
    }
};

// Builds a new kernel for the call, so no filter state leaks from one setting into the next, and
// plays 9600 samples, 0.2 s.
std::vector<float> play(Settings s, float amplitude, float hz = 300.0f)
{
    Moeller moeller(s);
    return run(moeller.kernel, sine(hz, amplitude, 9600, fs));
}
} // namespace

// The driven path clips at 1; at "Mix" 0 only the linear clean path is heard.
TEST(TyranMoellerKernel, MixZeroGivesTheCleanPathAlone)
{
    // The two inputs differ by a factor of 2 and nothing else. A linear path doubles each sample
    // with it, while any share of the clipped path would fall short at the peaks.
    const auto small = play({.gain = 1.0f, .mix = 0.0f}, 0.5f),
               large = play({.gain = 1.0f, .mix = 0.0f}, 1.0f);
    for (size_t i = 0; i < small.size(); ++i)
        ASSERT_NEAR(large[i], 2.0f * small[i], 1e-5f) << i;
    // Silence would also pass the doubling check, so the clean path must be audibly there.
    EXPECT_GT(rms(small), 0.1);
}

TEST(TyranMoellerKernel, HarmonicsGrowWithGain)
{
    std::vector<double> ratios;
    for (const float gain : {0.0f, 0.5f, 1.0f})
        ratios.push_back(harmonicRatio(play({.gain = gain, .mix = 1.0f}, 0.2f, 220.0f), 220.0f, fs, 4800));
    EXPECT_TRUE(growsBy(ratios, 1.3)) << ratios[0] << ", " << ratios[1] << ", " << ratios[2];
}

TEST(TyranMoellerKernel, TheBoostRaisesTheLevelBy15DbTimesItsKnobOnlyWhenActiveIsOne)
{
    struct Case
    {
        float boost, active;
        double raiseDb;
    };
    // The reference keeps the boost knob at its default 0.59 with the switch off, so a knob that
    // worked without its switch would upset the cases at 0 dB.
    const auto reference = play({.boostActive = 0.0f}, 0.3f);
    // The knob scales 15 dB: 0.59 · 15 = 8.85. At 0.5 the switch still counts as off, unlike the
    // voice switch, which 0.3 turns on.
    for (const Case c : {Case{0.59f, 1.0f, 8.85}, Case{1.0f, 1.0f, 15.0}, Case{0.0f, 1.0f, 0.0},
                         Case{1.0f, 0.5f, 0.0}, Case{1.0f, 0.0f, 0.0}})
    {
        const auto y = play({.boost = c.boost, .boostActive = c.active}, 0.3f);
        EXPECT_NEAR(decibels(rms(y, 4800) / rms(reference, 4800)), c.raiseDb, 1e-3)
            << c.boost << ", " << c.active;
    }
}

TEST(TyranMoellerKernel, VoiceSwitchesOnForAnyNonzeroValueAndStartsItsShelfFromRest)
{
    Moeller moeller({.voice = 0.3f});
    EXPECT_TRUE(moeller.kernel.voice);
    run(moeller.kernel, sine(200.0f, 0.5f, 512, fs));
    // The tone must have left something in the shelf, or finding zero after the switch would prove
    // nothing.
    ASSERT_NE(moeller.kernel.voiceFilter.s[0], 0.0f);
    moeller.kernel.setVoice(0.0f);
    EXPECT_FALSE(moeller.kernel.voice);
    EXPECT_EQ(moeller.kernel.voiceFilter.s[0], 0.0f);
}

// The clean path's broad peaks: the bass bump follows "Gain" and "Voice", the mid peak "Tone".
TEST(TyranMoellerKernel, TheCleanPeaksFollowTheirKnobs)
{
    struct Case
    {
        Settings settings;
        double bassDb, midDb;
    };
    // From the first case to the second the bass bump gains 4.5 dB with the gain knob. The voice
    // then adds 3.7 dB to it and leaves the mid peak at 4 dB.
    for (const Case c :
         {Case{{.gain = 0.0f, .tone = 0.0f}, 1.3, 0.0}, Case{{.gain = 1.0f, .tone = 1.0f}, 5.8, 4.0},
          Case{{.gain = 1.0f, .tone = 1.0f, .voice = 1.0f}, 9.5, 4.0}})
    {
        Moeller moeller(c.settings);
        EXPECT_NEAR(decibels(responseAt(moeller.kernel.bassBump, 100.0, fs)), c.bassDb, 0.2) << c.bassDb;
        EXPECT_NEAR(decibels(responseAt(moeller.kernel.midPeak, 850.0, fs)), c.midDb, 0.2) << c.midDb;
        // Unity at both ends of the spectrum shows a peak rather than a shelf or an overall gain.
        for (const double hz : {0.0, 20000.0})
            EXPECT_NEAR(responseAt(moeller.kernel.midPeak, hz, fs), 1.0, 0.01) << hz;
    }
}

TEST(TyranMoellerKernel, ToneBrightensTheDrivenPath)
{
    Moeller dark({.tone = 0.0f}), bright({.tone = 1.0f});
    // Dividing the response at 5 kHz by that at 200 Hz cancels the filter's overall gain, so the
    // tilt alone is compared between the two knob ends.
    const double darkTreble =
        responseAt(dark.kernel.toneFilter, 5000.0, fs) / responseAt(dark.kernel.toneFilter, 200.0, fs);
    const double brightTreble =
        responseAt(bright.kernel.toneFilter, 5000.0, fs) / responseAt(bright.kernel.toneFilter, 200.0, fs);
    EXPECT_GT(decibels(brightTreble / darkTreble), 6.0);
}

TEST(TyranMoellerKernel, InPlaceGivesTheOutputOfSeparateBuffers)
{
    // Each run needs its own kernel because the filters keep their state. Voice and boost are on
    // so that their stages take part, and blocks of 333 cut 1000 samples into three full blocks
    // and one of a single sample.
    Moeller separate({.voice = 1.0f, .boostActive = 1.0f}), inPlace({.voice = 1.0f, .boostActive = 1.0f});
    const auto x = sine(300.0f, 0.5f, 1000, fs);
    EXPECT_EQ(runInPlace(inPlace.kernel, x, 333), run(separate.kernel, x, 333));
}
