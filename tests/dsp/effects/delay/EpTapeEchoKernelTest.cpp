// The circuit-modelled tape echo: its measured stage curves, its delay free and synced, the repeats at
// the set time with the sustain setting the feedback, the echo volume, the wow and flutter depths, and
// output that does not depend on how the blocks fall or on what played before a reset; the mixing
// circuit run over a stretch as it steps.
#include "dsp/effects/delay/EpTapeEchoKernel.h"
#include "dsp/effects/delay/EpTapeEchoMixer.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/delay/EchoTimeCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// A 250 Hz burst of 40 ms (Hann-shaped) at the start of `seconds` of silence.
std::vector<float> burst(float seconds, float amplitude = 0.01f)
{
    std::vector<float> x(size_t(seconds * fs), 0.0f);
    const int length = int(0.04f * fs);
    for (int i = 0; i < length; ++i)
        x[size_t(i)] = amplitude * float(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / length)) *
                       std::sin(2.0f * std::numbers::pi_v<float> * 250.0f * float(i) / fs);
    return x;
}

// Energy-weighted mean time (samples) and rms of y over [from, to).
struct Window
{
    double centre, level;
};
Window window(const std::vector<float>& y, size_t from, size_t to)
{
    double energy = 1e-300, moment = 0.0;
    for (size_t i = from; i < to && i < y.size(); ++i)
    {
        energy += double(y[i]) * y[i];
        moment += double(i) * y[i] * y[i];
    }
    return {moment / energy, std::sqrt(energy / double(to - from))};
}

// Brought up as the rig does it, then full echo volume, the given sustain and a free delay, all set
// before the first sample: the first block starts at that time.
void bringUpAt(EpTapeEchoKernel& kernel, float ms, float sustain, int block = 256)
{
    bringUp(kernel, fs, block);
    kernel.setVolume(1.0f);
    kernel.setSustain(sustain);
    kernel.setBpmSync(0.0f);
    kernel.setDelay(ms);
}

// The playback head's signal, sample by sample, for a steady 1 kHz tone.
std::vector<float> playbackOfTone(EpTapeEchoKernel& kernel, float seconds)
{
    const auto x = sine(1000.0f, 0.01f, int(seconds * fs), fs);
    std::vector<float> played(x.size());
    float y = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
    {
        kernel.process(&x[i], &y, 1);
        played[i] = kernel.playbackSample;
    }
    return played;
}

// The delay of the played tone (samples, up to a constant) over time, from its phase against 1 kHz in
// windows of one period, from `from` on.
std::vector<double> delayTrack(const std::vector<float>& played, size_t from)
{
    constexpr double w = 2.0 * std::numbers::pi * 1000.0 / fs;
    const size_t period = 48;
    std::vector<double> track;
    double unwrapped = 0.0, previous = 0.0;
    for (size_t pos = from; pos + period <= played.size(); pos += period / 4)
    {
        double re = 0.0, im = 0.0;
        for (size_t i = pos; i < pos + period; ++i)
        {
            re += played[i] * std::cos(w * double(i));
            im += played[i] * std::sin(w * double(i));
        }
        const double phase = std::atan2(re, im);
        double step = phase - previous;
        step -= 2.0 * std::numbers::pi * std::round(step / (2.0 * std::numbers::pi));
        unwrapped += track.empty() ? phase : step;
        previous = phase;
        track.push_back(-unwrapped / w);
    }
    return track;
}

double halfSwing(const std::vector<double>& track)
{
    const auto [lo, hi] = std::minmax_element(track.begin(), track.end());
    return 0.5 * (*hi - *lo);
}

void apply(EpTapeEchoKernel& kernel, const EchoTime::Case& c)
{
    kernel.setDelay(c.ms);
    kernel.setTempoSync(c.division, c.type, c.bpm);
    kernel.setBpmSync(c.sync ? 1.0f : 0.0f);
}

double deviation(const std::vector<double>& track)
{
    double mean = 0.0, square = 0.0;
    for (const double t : track)
        mean += t;
    mean /= double(track.size());
    for (const double t : track)
        square += (t - mean) * (t - mean);
    return std::sqrt(square / double(track.size()));
}
} // namespace

TEST(EpTapeEchoKernel, StageCurvesPassTheirMeasuredValuesGainsAndEndSlopes)
{
    EpTapeEchoKernel kernel;
    kernel.prepare();
    struct Curve
    {
        const char* name;
        const QN::ZRB::TK::TransferCurveTable& table;
        std::vector<std::pair<float, float>> values;
        float gainAtZero, slopeBelow, slopeAbove;
    };
    const Curve curves[] = {
        {"input",
         kernel.inputCurve,
         {{-2, 9.2646f}, {-1, 5.3937f}, {0, 0}, {1, -5.6738f}, {2, -7.9363f}, {3, -8.0215f}},
         -5.573f,
         0.0f,
         -0.02379363f},
        {"record",
         kernel.recordCurve,
         {{-0.5f, 7.1204f}, {-0.06f, 1.15f}, {0, 0}, {0.27f, -5.3012f}, {0.49f, -9.7001f}, {0.6f, -11.04f}},
         -19.29f,
         -0.59891516f,
         0.36738586f},
        {"playback",
         kernel.playbackCurve,
         {{-0.08f, -9.3313f}, {-0.032f, -5.6571f}, {0, 0}, {0.032f, 5.5261f}, {0.08f, 5.6412f}},
         176.3f,
         0.5811409f,
         0.13112922f},
    };
    for (const Curve& c : curves)
    {
        for (const auto& [x, y] : c.values)
            EXPECT_NEAR(c.table.lookup(x), y, 2e-4f * std::max(1.0f, std::fabs(y))) << c.name << " at " << x;
        const float step = (c.table.xMax - c.table.xMin) / float(c.table.count - 1);
        EXPECT_NEAR(c.table.lookup(step) / step, c.gainAtZero, 1e-3f * std::fabs(c.gainAtZero)) << c.name;
        EXPECT_NEAR(c.table.lookup(-step) / -step, c.gainAtZero, 1e-3f * std::fabs(c.gainAtZero)) << c.name;
        EXPECT_NEAR(c.table.lookup(c.table.xMin - 1.0f) - c.table.lookup(c.table.xMin), -c.slopeBelow, 1e-4f);
        EXPECT_NEAR(c.table.lookup(c.table.xMax + 1.0f) - c.table.lookup(c.table.xMax), c.slopeAbove, 1e-4f);
    }
    for (const float x : {-6.0f, -1.0f, 0.3f, 2.5f, 6.2f})
        EXPECT_NEAR(kernel.sineTable.lookup(x), std::sin(x), 2e-3f) << x;
}

TEST(EpTapeEchoKernel, TheDelayIsFreeOrSyncedAndCutAtItsLongestAndTheTapeHoldsTwice)
{
    const EchoTime::Case cases[] = {
        {"375 ms free", 375, false, 0, 0, 120, 18000},
        {"939 ms is the longest", 939, false, 0, 0, 120, 45072},
        {"the 1/32 at 120 BPM is 62.5 ms", 375, true, 0, 0, 120, 3000},
        {"the 1/8 at 120 BPM", 375, true, 2, 0, 120, 12000},
        {"the dotted 1/2 at 120 BPM is cut at 939 ms", 375, true, 4, 1, 120, 45072},
        {"no tempo is no delay", 375, true, 2, 0, 0, 0},
    };
    for (const EchoTime::Case& c : cases)
    {
        EpTapeEchoKernel kernel;
        bringUp(kernel, fs);
        apply(kernel, c);
        EXPECT_NEAR(kernel.delaySamples, float(c.delay), 0.01f) << c.name;
        const auto y = run(kernel, burst(0.3f, 1.0f));
        EXPECT_TRUE(std::isfinite(peak(y))) << c.name;
    }
    EpTapeEchoKernel kernel;
    bringUp(kernel, 44100.0f);
    EXPECT_EQ(kernel.tape.size, 82820);
    const float* loop = kernel.tape.samples.data.get();
    kernel.setSampleRate(44100.0f);
    EXPECT_EQ(kernel.tape.samples.data.get(), loop);
}

TEST(EpTapeEchoKernel, RepeatsArriveAtTheSetTimeFreeOrSynced)
{
    const EchoTime::Case cases[] = {
        {"80 ms free", 80, false, 0, 0, 120, 3840},
        {"300 ms free", 300, false, 0, 0, 120, 14400},
        {"the 1/8 at 120 BPM", 26, true, 2, 0, 120, 12000},
        {"the 1/16 triplet at 100 BPM", 26, true, 1, 2, 100, 4800},
    };
    for (const EchoTime::Case& c : cases)
    {
        EpTapeEchoKernel kernel;
        bringUpAt(kernel, c.ms, 0.5f);
        apply(kernel,
              c); // before the first sample: the first repeat comes at the time set, not the start value
        const auto y = run(kernel, burst(3.5f * float(c.delay) / fs + 0.1f));
        const size_t d = c.delay;
        const Window dry = window(y, 0, d / 2), first = window(y, d / 2, 3 * d / 2),
                     second = window(y, 3 * d / 2, 5 * d / 2);
        // The record and playback filters delay 250 Hz by about 1.1 ms more; the wow moves it a little.
        const double late = double(d) + 0.0011 * fs;
        EXPECT_NEAR(first.centre - dry.centre, late, 0.0003 * fs) << c.name;
        EXPECT_NEAR(second.centre - first.centre, late, 0.0003 * fs) << c.name;
    }
}

TEST(EpTapeEchoKernel, SustainSetsTheShareOfEachRepeatThatReturnsAndFullSustainRunsOn)
{
    const float ms = 150;
    const auto d = size_t(ms * 0.001f * fs);
    const auto repeats = [&](float sustain)
    {
        EpTapeEchoKernel kernel;
        bringUpAt(kernel, ms, sustain);
        const auto y = run(kernel, burst(0.8f));
        std::vector<double> levels;
        for (size_t k = 1; k <= 4; ++k)
            levels.push_back(window(y, k * d - d / 2, k * d + d / 2).level);
        return levels;
    };
    for (const float sustain : {0.25f, 0.5f, 0.75f, 1.0f})
    {
        const auto levels = repeats(sustain);
        for (size_t k = 1; k < levels.size(); ++k)
            EXPECT_NEAR(levels[k] / levels[k - 1], sustain, 0.12 * sustain) << sustain << " repeat " << k;
    }
    EpTapeEchoKernel none, least;
    bringUpAt(none, ms, 0.0f);
    bringUpAt(least, ms, 0.001f);
    least.setSeed(none.seed);
    const auto x = burst(0.5f);
    EXPECT_EQ(run(none, x), run(least, x)); // "Sustain" 0 is treated as 0.001
}

TEST(EpTapeEchoKernel, TheDryPassesAtUnityAndTheVolumeSetsTheEcho)
{
    const float ms = 150;
    const auto d = size_t(ms * 0.001f * fs);
    std::vector<double> echoes;
    for (const float volume : {0.0f, 0.32f, 0.8f, 1.0f})
    {
        EpTapeEchoKernel kernel;
        bringUpAt(kernel, ms, 0.0f);
        kernel.setVolume(volume);
        const auto x = burst(0.4f);
        const auto y = run(kernel, x);
        EXPECT_NEAR(decibels(window(y, 0, d / 2).level / window(x, 0, d / 2).level), 0.0, 1.5) << volume;
        echoes.push_back(window(y, d, 3 * d / 2).level / window(x, 0, d / 2).level);
    }
    EXPECT_LT(decibels(echoes[0]), -60.0);
    EXPECT_TRUE(risesBy(echoes, 2.0));
    EXPECT_NEAR(decibels(echoes[3]), 8.0, 2.0); // the full echo, at 250 Hz
}

TEST(EpTapeEchoKernel, WowAndFlutterMoveTheDelayByTheirStatedDepths)
{
    const float ms = 500;
    const float delay = ms * 0.001f * fs;
    struct Case
    {
        const char* name;
        int oscillator; // -1: the noise alone
    };
    for (const Case c : {Case{"slow oscillator", 0}, Case{"fast oscillator", 1}, Case{"noise", -1}})
    {
        EpTapeEchoKernel kernel;
        bringUpAt(kernel, ms, 0.0f);
        kernel.lfoRateVariances = {0.0f, 0.0f}; // steady rates
        if (c.oscillator >= 0)
        {
            kernel.noiseVariance = 0.0f;
            kernel.lfoDepths[size_t(1 - c.oscillator)] = 0.0f;
        }
        else
            kernel.lfoDepths = {0.0f, 0.0f};
        const auto track = delayTrack(playbackOfTone(kernel, 4.5f), size_t(0.6f * fs));
        if (c.oscillator >= 0)
            EXPECT_NEAR(halfSwing(track), 4e-5f * delay, 0.15f * 4e-5f * delay) << c.name;
        else
        {
            // Held noise of deviation sqrt(5e-6) of the delay, smoothed at 0.3 Hz: a slow wander of a
            // fraction of that deviation.
            const double sigma = std::sqrt(5e-6) * delay;
            EXPECT_GT(deviation(track), 0.1 * sigma) << c.name;
            EXPECT_LT(deviation(track), sigma) << c.name;
        }
    }
    EpTapeEchoKernel still;
    bringUpAt(still, ms, 0.0f);
    still.noiseVariance = 0.0f;
    still.lfoDepths = {0.0f, 0.0f};
    EXPECT_LT(halfSwing(delayTrack(playbackOfTone(still, 1.5f), size_t(0.6f * fs))), 0.01);
}

// A synced echo takes a new tempo's delay at once as its target and glides to it like a slowing tape.
TEST(EpTapeEchoKernel, ATempoChangeGlidesTheSyncedDelayToItsNewLength)
{
    EpTapeEchoKernel kernel;
    bringUpAt(kernel, 26, 0.0f);
    kernel.noiseVariance = 0.0f;
    kernel.lfoDepths = {0.0f, 0.0f};
    kernel.setTempoSync(2, 0, 120.0f); // the 1/8: 250 ms
    kernel.setBpmSync(1.0f);
    kernel.reset();
    auto played = playbackOfTone(kernel, 1.0f);
    kernel.setTempoSync(2, 0, 100.0f); // 300 ms
    EXPECT_EQ(kernel.delaySamples, 0.3f * fs);
    const auto after = playbackOfTone(kernel, 2.0f);
    played.insert(played.end(), after.begin(), after.end());
    const auto track = delayTrack(played, size_t(0.5f * fs));
    const auto at = [&](float seconds) { return track[size_t((seconds - 0.5f) * fs / 12.0f)] - track[0]; };
    EXPECT_NEAR(at(0.95f), 0.0, 0.05);
    const double gliding = at(1.35f); // the change reaches the head after the old delay
    EXPECT_GT(gliding, 0.2 * 0.05 * fs);
    EXPECT_LT(gliding, 0.9 * 0.05 * fs);
    EXPECT_NEAR(at(2.9f), 0.05 * fs, 0.01 * 0.05 * fs);
}

TEST(EpTapeEchoKernel, OutputDependsNeitherOnTheBlockSizeNorOnWhatPlayedBeforeAReset)
{
    const auto x = burst(0.4f, 0.3f);
    EpTapeEchoKernel whole, single, odd;
    bringUpAt(whole, 40, 0.7f, 333);
    bringUpAt(single, 40, 0.7f, 333);
    bringUpAt(odd, 40, 0.7f, 333);
    single.setSeed(whole.seed);
    odd.setSeed(whole.seed);
    const auto expected = run(whole, x, 64);
    EXPECT_EQ(run(single, x, 1), expected);
    EXPECT_EQ(run(odd, x, 333), expected);
    odd.reset();
    EXPECT_EQ(run(odd, x, 64), expected);
}

TEST(EpTapeEchoKernel, TwoEchoesWaverEachInTheirOwnWayUnlessSeededAlike)
{
    const auto x = burst(0.4f, 0.3f);
    EpTapeEchoKernel first, second, again;
    for (EpTapeEchoKernel* kernel : {&first, &second, &again})
        bringUpAt(*kernel, 40, 0.7f, 256);
    EXPECT_NE(first.seed, second.seed);
    again.setSeed(first.seed);
    const auto a = run(first, x, 64);
    EXPECT_NE(run(second, x, 64), a);
    EXPECT_EQ(run(again, x, 64), a);
}

// The mixing circuit over a stretch gives what it gives stepped sample by sample, each sample's playback
// input the last sample's: 60 dB under the signal at both outputs, at the pots' ends and between them.
TEST(EpTapeEchoKernel, TheMixerRunOverAStretchPlaysAsItsSteps)
{
    constexpr int longest = 200;
    std::vector<float> guitar(longest), played(longest);
    for (int k = 0; k < longest; ++k)
    {
        guitar[size_t(k)] = std::sin(0.05f * float(k)) + (k == 7 ? 1.0f : 0.0f);
        played[size_t(k)] = 0.5f * std::cos(0.11f * float(k)) - (k == 40 ? 0.8f : 0.0f);
    }
    // Stretches of an even and of an odd length, whose last sample is stepped on its own.
    for (const int n : {longest, 1, longest - 1})
        for (const double taper : {0.0, 0.6, 1.0})
            for (const double sustain : {0.001, 0.5, 1.0})
            {
                QN::ZRB::TK::TwoPortStateSpaceFilter<7> stepped, run;
                QN::ZRB::FX::VN3::buildEpTapeEchoMixer(stepped, taper, sustain, 0.05);
                ASSERT_TRUE(stepped.discretize(double(fs)));
                stepped.x = {0.1, -0.2, 0.3, 0.05, -0.1, 0.2, 0.02}; // a state under way
                run = stepped;
                QN::ZRB::FX::VN3::EpTapeEchoMixer mixer;
                mixer.build(run);
                std::vector<float> output(n), record(n);
                mixer.run(run, guitar.data(), 0.25f, played.data(), output.data(), record.data(), n);
                double peak = 0.0, worst = 0.0;
                for (int k = 0; k < n; ++k)
                {
                    const auto y = stepped.step(guitar[size_t(k)], k == 0 ? 0.25 : played[size_t(k - 1)]);
                    peak = std::max({peak, std::fabs(y[0]), std::fabs(y[1])});
                    worst = std::max(
                        {worst, std::fabs(output[size_t(k)] - y[0]), std::fabs(record[size_t(k)] - y[1])});
                }
                EXPECT_LT(worst, 1e-3 * peak) << "n " << n << " taper " << taper << " sustain " << sustain;
                for (size_t r = 0; r < 7; ++r)
                    EXPECT_NEAR(run.x[r], stepped.x[r], 1e-9) << "n " << n << " state " << r;
            }
}
