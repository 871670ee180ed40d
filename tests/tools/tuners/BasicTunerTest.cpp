#include "tools/tuners/BasicTuner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using QN::ZRB::TK::BasicTuner;

namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 256;

struct TunerFixture : testing::Test
{
    BasicTuner tuner;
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
    EXPECT_GT(tuner.periodEstimate(), 0);
    feed(440.0, 0.0f, 0.6f);
    EXPECT_EQ(tuner.periodEstimate(), 0);
    EXPECT_FALSE(read().found);
}

TEST_F(TunerFixture, AShiftedReferenceMovesTheNotes)
{
    tuner.setReferencePitch(442.0f);
    feed(442.0, 0.5f, 1.0f);
    const Reading r = read();
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.note, 0);
    EXPECT_NEAR(r.cents, 0.0f, 2.0f);
}

TEST_F(TunerFixture, NoiseBelowTheGateNeverReads)
{
    feed(440.0, 0.005f, 1.5f);
    EXPECT_FALSE(read().found);
}

namespace
{

// A plucked string as a Karplus-Strong loop. The string starts as the pick leaves it: a step a tenth of
// the way along (strong harmonics up to the ninth), rounded by a soft pick, with the scrape of the pick
// as noise over it; an averaging loop filter dulls the upper partials as the note rings.
std::vector<float> karplusStrong(double hz, double pickBrightness, float seconds, float sampleRate,
                                 unsigned seed)
{
    const double period = sampleRate / hz;
    const double delay = period - 0.5; // the averaging filter adds half a sample
    const int whole = int(delay);
    const double frac = delay - whole;
    std::vector<float> line(size_t(whole + 2), 0.0f);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    constexpr double pickedAt = 0.1;
    double smooth = 0.0;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const double step = double(i) < pickedAt * double(line.size()) ? 1.0 - pickedAt : -pickedAt;
        smooth += pickBrightness * (step - smooth);
        line[i] = float(0.5 * smooth + 0.2 * noise(rng));
    }
    std::vector<float> y(size_t(seconds * sampleRate));
    const size_t len = line.size();
    size_t write = 0;
    float previous = 0.0f;
    for (float& out : y)
    {
        // Read `delay` samples back by linear interpolation.
        const size_t a = (write + len - size_t(whole)) % len;
        const size_t b = (a + len - 1) % len;
        const float delayed = float((1.0 - frac) * line[a] + frac * line[b]);
        const float next = 0.996f * 0.5f * (delayed + previous);
        previous = delayed;
        out = line[write];
        line[write] = next;
        write = (write + 1) % len;
    }
    return y;
}

} // namespace

// A bass's open E plucked across its tuning range, brightly and softly: every reading shown from
// 150 ms after the pluck (the attack has settled) until 1.65 s names E1.
TEST(BasicTunerPluck, NamesAPluckedLowEFromItsAttackOn)
{
    constexpr float rate = 48000.0f;
    constexpr int frames = 256;
    constexpr double e1 = 41.2034;
    const double cents[] = {-40.0, -25.0, -10.0, 0.0, 10.0, 25.0, 40.0};
    const double brightness[] = {1.0, 0.1};
    int right = 0;
    int cases = 0;
    unsigned seed = 11;
    for (double c : cents)
        for (double bright : brightness)
        {
            ++cases;
            const auto x = karplusStrong(e1 * std::pow(2.0, c / 1200.0), bright, 1.65f, rate, seed++);
            BasicTuner tuner;
            tuner.setSampleRate(rate);
            tuner.setMaxBlockSize(frames);
            int readings = 0;
            int wrong = 0;
            for (size_t b = 0; b + frames <= x.size(); b += frames)
            {
                tuner.process(x.data() + b, frames);
                int note = -1, octave = -1;
                float cent = 0.0f;
                const bool found = tuner.getNote(&note, &octave, &cent);
                if (!found || float(b + frames) < 0.15f * rate) continue;
                ++readings;
                if (note != 7 || octave != 1) ++wrong;
            }
            const bool ok = readings > 0 && wrong == 0;
            right += ok ? 1 : 0;
            EXPECT_TRUE(ok) << c << " cents, brightness " << bright << ": " << wrong << " wrong of "
                            << readings;
        }
    EXPECT_EQ(right, cases);
}
