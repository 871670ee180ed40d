/*
 * Shifts the pitch of synthetic voices with overlapping grains and measures the outcome, then
 * checks the resampling buffer on its own. For each block the analyzer takes in the input first,
 * and the synthesizer connected to it then produces the output. The analysis period follows the
 * input pitch while the grain spacing sets the output pitch, so their ratio is the shift. Interval
 * tests measure the result with the pitch detector, and the unity test compares waveforms.
 */
#include "dsp/blocks/rate/GrainAnalyzer.h"
#include "dsp/blocks/rate/GrainSynthesizer.h"
#include "dsp/blocks/rate/PitchDetector.h"
#include "dsp/blocks/rate/ResamplingBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 128;

// A voice as the pitch engine drives it: analysis period from the input's
// pitch, grain spacing for a shift of `semitones`.
std::vector<float> shift(const std::vector<float>& in, float inputHz, float semitones)
{
    GrainAnalyzer analyzer({80.0f, fs, 2.0f, block});
    GrainSynthesizer synth(block);
    synth.setAnalyzer(&analyzer);
    const float period = fs / inputHz;
    analyzer.setPeriod(period);
    // Grains placed closer together sound higher. At 196 Hz the period is 225 samples: 12
    // semitones up gives a spacing of 112.5, 12 down gives 450.
    synth.setGrainSpacing(period * std::pow(2.0f, -semitones / 12.0f));
    std::vector<float> out(in.size(), 0.0f);
    // Whole blocks only: what remains of the input after the last one is not processed, and the
    // output stays zero there.
    for (size_t i = 0; i + block <= in.size(); i += block)
    {
        analyzer.process(in.data() + i, block);
        synth.process(out.data() + i, block);
    }
    return out;
}

std::vector<float> sawtooth(float hz, int samples)
{
    std::vector<float> x(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
    {
        double v = 0.0;
        // Harmonics stop below 12 kHz, well under half the sample rate, so the sawtooth has no
        // aliases to confuse the measurement. At 196 Hz that makes 61 harmonics.
        for (int k = 1; k * hz < 12000.0f; ++k)
            v += std::sin(6.283185307179586 * k * hz * i / fs) / k;
        x[size_t(i)] = float(0.3 * v);
    }
    return x;
}

// Pitch of the second half of a signal, by the pitch detector.
float measuredHz(const std::vector<float>& x)
{
    PitchDetector d;
    // 1470 samples, two periods of a 60 Hz tone. The shortest lag below is 29 samples, about 1500
    // Hz.
    d.setAnalysisLength(int(2.0f * fs / 60.0f));
    d.setMinLag(int(fs / 1500.0f));
    float period = 0.0f;
    // Starting halfway skips the start-up of the shifter. The last sufficiently clear period wins,
    // and 0 is returned if none was clear.
    for (size_t i = x.size() / 2; i + block <= x.size(); i += block)
        if (d.process(x.data() + i, block) && d.clarity() > 0.39f) period = d.period();
    return period > 0.0f ? fs / period : 0.0f;
}

} // namespace

class GrainShiftIntervals : public testing::TestWithParam<float>
{
};

TEST_P(GrainShiftIntervals, ShiftsByTheAskedInterval)
{
    const float semitones = GetParam();
    const float inputHz = 196.0f;
    const auto out = shift(sawtooth(inputHz, int(fs)), inputHz, semitones);
    const float hz = measuredHz(out);
    ASSERT_GT(hz, 0.0f);
    // Compares in cents, 100 to the semitone: for +12 the output should be near 392 Hz, with 8
    // cents of tolerance.
    EXPECT_NEAR(1200.0f * std::log2(hz / inputHz), 100.0f * semitones, 8.0f) << hz;
}

INSTANTIATE_TEST_SUITE_P(Semitones, GrainShiftIntervals,
                         testing::Values(-12.0f, -5.0f, 0.0f, 3.0f, 7.0f, 12.0f));

TEST(GrainPitchShifter, UnityRatioReproducesTheInputAfterStartUp)
{
    const float inputHz = 220.0f;
    const auto in = sawtooth(inputHz, int(fs / 2));
    const auto out = shift(in, inputHz, 0.0f);
    // The output follows the input with a constant delay: find it by
    // correlation over the second half and compare there.
    const size_t from = in.size() / 2;
    int bestLag = 0;
    double best = -1e9;
    // The comparison starts at sample 11025, so i - lag cannot go below zero for lags under 1500.
    for (int lag = 0; lag < 1500; ++lag)
    {
        double s = 0.0;
        for (size_t i = from; i < in.size(); ++i)
            s += double(out[i]) * double(in[i - size_t(lag)]);
        if (s > best)
        {
            best = s;
            bestLag = lag;
        }
    }
    double err = 0.0;
    double ref = 0.0;
    for (size_t i = from; i < in.size(); ++i)
    {
        const double e = double(out[i]) - double(in[i - size_t(bestLag)]);
        err += e * e;
        ref += double(in[i]) * double(in[i]);
    }
    // The squared error stays below 1% of the signal's energy. It includes the last 34 output
    // samples, which lie past the final whole block and are zero.
    EXPECT_LT(err / ref, 0.01);
}

TEST(GrainPitchShifter, SpacingRoundsTheHopAndResamplesTheRest)
{
    GrainSynthesizer synth(block);
    // The hop is a whole number of samples, so 150.4 becomes a hop of 150 and the resampler makes
    // up the difference with a step of about 0.9973. 150.5 rounds up to 151.
    synth.setGrainSpacing(150.4f);
    EXPECT_EQ(synth.hop(), 150);
    EXPECT_NEAR(synth.resamplerStep(), 150.0f / 150.4f, 1e-6f);
    synth.setGrainSpacing(150.5f);
    EXPECT_EQ(synth.hop(), 151);
    // Rounding alone would give a hop of 0, with which the grains would never advance.
    synth.setGrainSpacing(0.3f);
    EXPECT_GE(synth.hop(), 1);
}

TEST(GrainPitchShifter, PeriodIsClampedToHalfAGrain)
{
    GrainAnalyzer analyzer({80.0f, fs, 2.0f, block});
    EXPECT_EQ(analyzer.grainLength(), 2205);
    analyzer.setPeriod(5000.0f);
    // Half of 2205 in whole samples is 1102.
    EXPECT_EQ(analyzer.currentPeriod(), 1102.0f);
}

TEST(ResamplingBuffer, UnitStepReproducesTheInput)
{
    ResamplingBuffer r(64);
    // Ten blocks plus the two samples of look-ahead that the first block takes in addition.
    std::vector<float> in(64 * 10 + 2);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = std::sin(0.05f * float(i)) + 0.1f * float(i % 7);
    std::vector<float> out(64);
    size_t used = 0;
    for (int b = 0; b < 10; ++b)
    {
        const int need = r.inputNeeded(64);
        // The first call fetches two samples ahead for the interpolation; the buffer keeps them,
        // so later blocks need only as many as they put out. The input position must advance by
        // exactly this count.
        EXPECT_EQ(need, b == 0 ? 66 : 64);
        r.process(out.data(), in.data() + used);
        for (int i = 0; i < 64; ++i)
            ASSERT_FLOAT_EQ(out[size_t(i)], in[size_t(b * 64 + i)]) << b << " " << i;
        used += size_t(need);
    }
}

TEST(ResamplingBuffer, HalfStepInterpolatesAtHalfTheInputRate)
{
    ResamplingBuffer r(64);
    // A ratio of 2 advances the read position by half an input sample per output sample, so 64
    // outputs use about 32 inputs.
    r.setRatio(2.0f);
    // A linear ramp (continuing the zero history sample) is reproduced exactly
    // by the cubic.
    std::vector<float> in(200);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = float(i + 1);
    std::vector<float> out(64);
    size_t used = 0;
    // The ramp starts at 1 because the sample before it in the history is 0. The outputs run 1,
    // 1.5, 2 and so on across block borders, so a lost or repeated input sample would show at
    // once.
    float expected = 1.0f;
    for (int b = 0; b < 4; ++b)
    {
        const int need = r.inputNeeded(64);
        EXPECT_NEAR(need, 32 + (b == 0 ? 2 : 0), 1);
        r.process(out.data(), in.data() + used);
        used += size_t(need);
        for (int i = 0; i < 64; ++i, expected += 0.5f)
            ASSERT_FLOAT_EQ(out[size_t(i)], expected) << b << " " << i;
    }
}

// At the longest period a read ratio of 2 would make grains twice their
// buffer; the excess is dropped and nothing is written past a grain.
TEST(GrainPitchShifter, LongestPeriodAtTheHighestReadRatioStaysInsideTheGrains)
{
    GrainAnalyzer analyzer({80.0f, fs, 2.0f, block});
    GrainSynthesizer synth(block);
    synth.setAnalyzer(&analyzer);
    // Clamped to 1102 samples, the same length as the grain spacing set below.
    analyzer.setPeriod(5000.0f);
    analyzer.setPitchRatio(2.0f);
    synth.setGrainSpacing(1102.0f);
    // A 40 Hz tone has a period of 1102.5 samples, which matches the clamped one closely.
    const auto in = sawtooth(40.0f, int(fs / 2));
    std::vector<float> out(block);
    for (size_t i = 0; i + block <= in.size(); i += block)
    {
        analyzer.process(in.data() + i, block);
        synth.process(out.data(), block);
        for (float v : out)
            ASSERT_TRUE(std::isfinite(v));
    }
}
