/*
 * Feeds synthetic tones, noise and silence to the pitch detector in blocks and checks the period,
 * clarity and level it reports. The generators are functions of time and frequency; render()
 * samples them at 44.1 kHz and feed() passes the samples on, keeping the readings of the last
 * analysis and a count of them. Frequency errors are measured in cents, as 1200 times log2 of
 * detected over expected. Other tests cover frame sizes, decimation, block sizes that do not
 * divide the frame, and reset.
 */
#include "dsp/blocks/rate/PitchDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

using QN::ZRB::TK::PitchDetector;

namespace
{

constexpr float fs = 44100.0f;
constexpr double twoPi = 6.283185307179586;

using Generator = std::function<float(double t, double f)>;

float sine(double t, double f)
{
    return float(0.5 * std::sin(twoPi * f * t));
}

// Band-limited sawtooth: every harmonic below 18 kHz at 1/k.
float sawtooth(double t, double f)
{
    double v = 0.0;
    // The loop bound keeps partials below the 22.05 kHz Nyquist limit, so none alias: at 659.26 Hz
    // the last one is k = 27, near 17.8 kHz.
    for (int k = 1; k * f < 18000.0; ++k)
        v += std::sin(twoPi * k * f * t) / k;
    return float(0.3 * v);
}

// Plucked string: harmonics at 1/k whose decay grows with their number,
// with the attack's phase spread.
float pluckedString(double t, double f)
{
    double v = 0.0;
    // The decay rate is 2.3 per second for the fundamental and 20.7 for k = 24, so the tone gets
    // duller as it rings.
    for (int k = 1; k <= 24 && k * f < 18000.0; ++k)
        v += std::exp(-t * (1.5 + 0.8 * k)) * std::sin(twoPi * k * f * t + 0.7 * k) / k;
    return float(0.5 * v);
}

std::vector<float> render(const Generator& g, double f, int samples)
{
    std::vector<float> x(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        x[size_t(i)] = g(double(i) / fs, f);
    return x;
}

struct Analysis
{
    int analyses = 0;
    float period = 0.0f;
    float clarity = 0.0f;
    float level = 0.0f;
};

// Guitar and bass range: lowest 20 Hz, highest 1500 Hz. A frame holds two
// periods of the lowest frequency, rounded up to a power of two (8192 samples).
void configure(PitchDetector& d)
{
    d.setMaxBlockSize(128);
    // This gives a length of 4410 samples and, on the next line, a shortest lag of 29 samples.
    d.setAnalysisLength(int(2.0f * fs / 20.0f));
    d.setMinLag(int(fs / 1500.0f));
}

Analysis feed(PitchDetector& d, const std::vector<float>& x, int block = 128)
{
    Analysis run;
    // Only whole blocks are fed; a remainder shorter than a block at the end of the signal is
    // dropped.
    for (size_t i = 0; i + size_t(block) <= x.size(); i += size_t(block))
    {
        // process() returns true for a block in which an analysis completed, so the getters are
        // read right then and later analyses overwrite earlier ones.
        if (d.process(x.data() + i, block))
        {
            ++run.analyses;
            run.period = d.period();
            run.clarity = d.clarity();
            run.level = d.level();
        }
    }
    return run;
}

struct ToneCase
{
    const char* name;
    Generator generator;
    double frequency;
    // Used by the cases that leave the tolerance out. At 440 Hz, 5 cents is about 1.3 Hz.
    double toleranceCents = 5.0;
};

} // namespace

class PitchDetectorTones : public testing::TestWithParam<ToneCase>
{
};

// Within 5 cents and with a clarity well above the pitch engine's acceptance
// threshold of 0.39. A pure sine in the lowest octave of the range reads sharp:
// its only autocorrelation peak rides on the window's falling autocorrelation,
// which pulls the peak towards shorter lags (no harmonics sharpen it).
TEST_P(PitchDetectorTones, FindsThePitch)
{
    const ToneCase c = GetParam();
    PitchDetector d;
    configure(d);
    const Analysis run = feed(d, render(c.generator, c.frequency, int(fs * 0.6f)));
    // Without a minimum count, a detector that never ran would be judged on the zero defaults of
    // Analysis, and the division below would be by zero.
    ASSERT_GE(run.analyses, 2);
    const double detected = fs / run.period;
    EXPECT_NEAR(1200.0 * std::log2(detected / c.frequency), 0.0, c.toleranceCents)
        << c.name << " " << detected;
    EXPECT_GT(run.clarity, 0.75f) << c.name;
    EXPECT_GT(run.level, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    GuitarAndBass, PitchDetectorTones,
    testing::Values(ToneCase{"sine B0", sine, 30.87, 40.0}, ToneCase{"sine E1", sine, 41.20, 25.0},
                    ToneCase{"sine E2", sine, 82.41}, ToneCase{"sine A4", sine, 440.0},
                    ToneCase{"sine E6", sine, 1318.5}, ToneCase{"saw E1", sawtooth, 41.20},
                    ToneCase{"saw A2", sawtooth, 110.0}, ToneCase{"saw G3", sawtooth, 196.0},
                    ToneCase{"saw E5", sawtooth, 659.26}, ToneCase{"pluck B0", pluckedString, 30.87},
                    ToneCase{"pluck A1", pluckedString, 55.0}, ToneCase{"pluck E2", pluckedString, 82.41},
                    ToneCase{"pluck D3", pluckedString, 146.83}, ToneCase{"pluck B3", pluckedString, 246.94},
                    ToneCase{"pluck E4", pluckedString, 329.63}, ToneCase{"pluck C6", pluckedString, 1046.5}),
    [](const testing::TestParamInfo<ToneCase>& param)
    {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "sine
        // B0" becomes "sine_B0".
        std::string s = param.param.name;
        for (auto& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST(PitchDetector, SilenceGivesNoPitch)
{
    PitchDetector d;
    configure(d);
    const Analysis run = feed(d, std::vector<float>(size_t(fs / 2), 0.0f));
    ASSERT_GE(run.analyses, 1);
    EXPECT_EQ(run.clarity, 0.0f);
    EXPECT_EQ(run.level, 0.0f);
    // 100 samples is also the period before any analysis (see SizesAndLatency). It would read as
    // 441 Hz, so the period means nothing without looking at the clarity.
    EXPECT_EQ(run.period, 100.0f);
}

TEST(PitchDetector, NoiseStaysBelowTheAcceptanceClarity)
{
    PitchDetector d;
    configure(d);
    // The fixed seed gives the same noise sequence on each run with a given standard library.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
    std::vector<float> noise(size_t(fs * 2));
    for (auto& v : noise)
        v = dist(rng);
    int analyses = 0;
    for (size_t i = 0; i + 128 <= noise.size(); i += 128)
    {
        if (d.process(noise.data() + i, 128))
        {
            ++analyses;
            // Checked at each analysis, not just the last, so a single noisy frame that passes for
            // a pitch fails the test.
            EXPECT_LT(d.clarity(), 0.39f);
        }
    }
    EXPECT_GT(analyses, 5);
}

TEST(PitchDetector, StrongSecondHarmonicResolvesToTheFundamental)
{
    PitchDetector d;
    configure(d);
    // The octave is over three times as strong as the fundamental (0.5 against 0.15). The right
    // period is about 401 samples; locking to the octave would give about 200.
    const Generator g = [](double t, double f)
    { return float(0.15 * std::sin(twoPi * f * t) + 0.5 * std::sin(twoPi * 2.0 * f * t)); };
    const Analysis run = feed(d, render(g, 110.0, int(fs * 0.5f)));
    EXPECT_NEAR(fs / run.period, 110.0, 1.0);
}

TEST(PitchDetector, SizesAndLatency)
{
    PitchDetector d;
    d.setAnalysisLength(1102);
    EXPECT_EQ(d.fftSize(), 2048);
    // Latency is twice the frame, counted in samples at the full rate. Decimating by 4 shrinks the
    // FFT from 2048 to 512 points, but these still span 2048 input samples, so the latency stays
    // at 4096.
    EXPECT_EQ(d.latency(), 4096);
    d.setDecimation(4);
    EXPECT_EQ(d.decimatedFftSize(), 512);
    EXPECT_EQ(d.latency(), 4096);
    EXPECT_EQ(d.period(), 100.0f);
    EXPECT_EQ(d.clarity(), 0.0f);
}

// The pitch engine's tracker: decimation 4, 109 Hz to 1800 Hz.
class PitchDetectorDecimated : public testing::TestWithParam<int>
{
};

TEST_P(PitchDetectorDecimated, FindsThePitchAtAReducedRate)
{
    PitchDetector d;
    d.setMaxBlockSize(128);
    d.setDecimation(GetParam());
    d.setAnalysisLength(int(2.0f * fs / 70.0f));
    d.setMinLag(int(fs / 1800.0f));
    for (double hz : {82.41, 146.83, 246.94, 440.0, 987.77})
    {
        // One detector serves all the notes, so the previous note has to be cleared before the
        // next is fed.
        d.reset();
        const Analysis run = feed(d, render(pluckedString, hz, int(fs * 0.4f)));
        ASSERT_GE(run.analyses, 2);
        // Dividing the undecimated rate by the period works for either factor because period()
        // counts samples at the full rate.
        EXPECT_NEAR(1200.0 * std::log2(fs / run.period / hz), 0.0, 10.0) << hz;
        EXPECT_GT(run.clarity, 0.39f) << hz;
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, PitchDetectorDecimated, testing::Values(2, 4));

// A period long against the frame sits where the window's own autocorrelation falls steeply; that taper
// must not pull the estimate short (the engine's range from 109 Hz, and from 70 Hz, at decimation 4).
TEST(PitchDetector, LongPeriodsAreNotPulledShortByTheWindow)
{
    struct Case
    {
        float lowest;
        double hz;
    };
    // Lengths come out as 809 and 1260 samples, in frames of 1024 and 2048. The notes' periods are
    // about 300 and 535 samples, more than a quarter of the frame in both cases.
    for (const Case c : {Case{109.0f, 146.83}, {70.0f, 82.41}})
    {
        PitchDetector d;
        d.setMaxBlockSize(128);
        d.setDecimation(4);
        d.setAnalysisLength(int(2.0f * fs / c.lowest));
        d.setMinLag(int(fs / 1800.0f));
        const Analysis run = feed(d, render(pluckedString, c.hz, int(fs * 0.6f)));
        EXPECT_NEAR(1200.0 * std::log2(fs / run.period / c.hz), 0.0, 10.0) << c.lowest << " " << c.hz;
    }
}

TEST(PitchDetector, BlocksThatStraddleAFrameEndStillReportTheAnalysis)
{
    PitchDetector a;
    PitchDetector b;
    configure(a);
    configure(b);
    const auto x = render(sine, 220.0, int(fs * 0.5f));
    const Analysis aligned = feed(a, x, 128);
    // 8192 / 96 is not whole, so the first frame ends a third of the way into a block, whereas
    // blocks of 128 end exactly on it. Both runs must still count the same analyses.
    const Analysis ragged = feed(b, x, 96);
    EXPECT_EQ(aligned.analyses, ragged.analyses);
    EXPECT_FLOAT_EQ(aligned.period, ragged.period);
}

// A reset forgets the signal: the decimators and the level start again from silence.
TEST(PitchDetector, AResetDetectorFindsWhatAFreshOneFinds)
{
    const auto analyse = [](PitchDetector& d, const std::vector<float>& x)
    {
        std::vector<float> results;
        for (size_t pos = 0; pos + 128 <= x.size(); pos += 128)
            if (d.process(x.data() + pos, 128))
            {
                results.push_back(d.period());
                results.push_back(d.level());
            }
        return results;
    };
    std::vector<float> x(44100);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(0.5 * std::sin(twoPi * 196.0 * double(i) / fs));
    const auto make = []
    {
        auto d = std::make_unique<PitchDetector>();
        d->setMaxBlockSize(128);
        d->setDecimation(4);
        d->setAnalysisLength(809);
        return d;
    };
    auto played = make(), fresh = make();
    // Playing the tone backwards first fills the detector with history that reset() has to remove;
    // the results of this pass are not used.
    analyse(*played, std::vector<float>(x.rbegin(), x.rend()));
    played->reset();
    // The vectors compare exactly, float by float, so even a small residue in the filters or the
    // level would show.
    EXPECT_EQ(analyse(*played, x), analyse(*fresh, x));
}
