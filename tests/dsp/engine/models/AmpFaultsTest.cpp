#include "tests/dsp/engine/RealTimeGuard.h"
#include "tests/dsp/engine/models/CatalogueModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

// Every built amp against what a live rig throws at it: broken or absurd input
// samples, every supported rate, silence from the first sample, a reset from
// the audio thread after its output went non-finite, and a tone that must not
// depend on the rate.
using namespace CatalogueTest;

namespace
{
// The amps a tester's faults were found in and mended for; the burst and rate tests below also run on
// every amp built since.
constexpr int builtAmps[] = {0, 1, 2, 3, 8, 14, 16, 36, 38, 41, 42, 44, 53, 68, 70, 73};
const std::vector<int> everyBuiltAmp = [] {
    std::vector<int> built;
    for (int i = 0; i < Models::ampModelCount; ++i)
        if (Models::ampModelEntry(i).isBuilt()) built.push_back(i);
    return built;
}();
constexpr float rates[] = {44100.0f, 48000.0f, 88200.0f, 96000.0f};
constexpr float fs = 48000.0f;
constexpr int block = 256;
constexpr float silenceBound = 3.1622776e-5f; // -90 dBFS

struct AmpFaults : ::testing::Test
{
    static void SetUpTestSuite() { registerBuiltPack(); }

    static std::unique_ptr<Models::ModelBase> makeAmp(int index, float rate, bool oversampling,
                                                      bool lowPower = false)
    {
        return bringUp(
            {Factory::amp, &Models::ampModelEntry(index)},
            {.sampleRate = rate, .maxBlock = block, .oversampling = oversampling, .lowPower = lowPower});
    }

    static std::vector<float> sine(float hz, float amplitude, float rate, int n)
    {
        std::vector<float> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[size_t(i)] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / rate);
        return x;
    }

    // Renders as the rig engine does behind its guard: a block whose output is
    // not finite is zeroed and the model reset from the audio thread, which the
    // count of resets tells.
    static std::vector<float> render(Models::ModelBase& amp, std::vector<float> x, int* resets)
    {
        std::vector<float> y(x.size());
        for (size_t pos = 0; pos < x.size(); pos += block)
        {
            const int n = int(std::min<size_t>(block, x.size() - pos));
            amp.applyQueuedParameters();
            amp.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
            const auto first = y.begin() + long(pos), last = first + n;
            if (std::all_of(first, last, [](float v) { return std::isfinite(v); })) continue;
            std::fill(first, last, 0.0f);
            amp.reset();
            ++*resets;
        }
        return y;
    }

    // Renders where the output must stay finite without the guard.
    static std::vector<float> renderFinite(Models::ModelBase& amp, std::vector<float> x)
    {
        int resets = 0;
        auto y = render(amp, std::move(x), &resets);
        EXPECT_EQ(resets, 0) << "non-finite output";
        return y;
    }

    static float peakOf(const std::vector<float>& y)
    {
        return std::transform_reduce(
            y.begin(), y.end(), 0.0f, [](float a, float b) { return std::max(a, b); },
            [](float v) { return std::fabs(v); });
    }

    static double rms(const std::vector<float>& y, size_t from, size_t to)
    {
        double sum = 0.0;
        for (size_t i = from; i < to; ++i)
            sum += double(y[i]) * y[i];
        return std::sqrt(sum / double(to - from));
    }

    // Tones over a third of an octave around each band centre, on the 5 Hz
    // grid: a window of 0.2 s holds whole periods of every one at every
    // supported rate.
    static std::vector<double> bandTones(double hz)
    {
        std::vector<double> tones;
        for (int k = -4; k <= 4; ++k)
        {
            const double tone = 5.0 * std::round(hz * std::pow(2.0, k / 24.0) / 5.0);
            if (tones.empty() || tone != tones.back()) tones.push_back(tone);
        }
        return tones;
    }

    // e^(j w i) for i = 0, 1, ... by rotation.
    struct Phasor
    {
        std::complex<double> value, step;
        Phasor(double hz, float rate, double phase)
            : value(std::polar(1.0, phase)), step(std::polar(1.0, 2.0 * std::numbers::pi * hz / rate))
        {
        }
        std::complex<double> next()
        {
            const auto v = value;
            value *= step;
            return v;
        }
    };

    static std::vector<float> toneClusters(const std::vector<std::vector<double>>& bands, float amplitude,
                                           float rate, int n)
    {
        std::vector<float> x(static_cast<size_t>(n), 0.0f);
        double phase = 0.0;
        for (const auto& tones : bands)
            for (double hz : tones)
            {
                Phasor p(hz, rate, phase += 2.4);
                for (float& v : x)
                    v += amplitude * float(p.next().imag());
            }
        return x;
    }

    // The level in dB of a band: the mean power of its tones over the last
    // 0.2 s of y, each found by projection. A band rather than one frequency,
    // because the spring's wet signal adds to the dry one with a phase that
    // differs from one frequency to the next.
    static double bandDb(const std::vector<float>& y, const std::vector<double>& tones, float rate)
    {
        const size_t n = size_t(0.2f * rate), start = y.size() - n;
        double power = 0.0;
        for (double hz : tones)
        {
            Phasor p(hz, rate, 0.0);
            std::complex<double> sum = 0.0;
            for (size_t i = start; i < y.size(); ++i)
                sum += double(y[i]) * p.next();
            power += 2.0 * std::norm(sum) / double(n * n);
        }
        return 10.0 * std::log10(power / double(tones.size()));
    }
};
} // namespace

TEST_F(AmpFaults, BurstsOfBrokenOrHugeSamplesNeitherCrashNorLeaveTheAmpSilent)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
    const float bursts[] = {nan, inf, -inf, 1.0e5f, -1.0e5f, 1.0e30f, -1.0e30f};
    const auto clean = sine(220.0f, 0.3f, fs, int(1.5f * fs));
    const size_t burstAt = size_t(fs / 2), tail = size_t(fs);
    for (int index : everyBuiltAmp)
        for (bool oversampling : {false, true})
        {
            auto reference = makeAmp(index, fs, oversampling);
            const double expected = rms(renderFinite(*reference, clean), tail, clean.size());
            for (float burst : bursts)
            {
                auto x = clean;
                std::fill_n(x.begin() + long(burstAt), 37, burst);
                auto amp = makeAmp(index, fs, oversampling);
                int resets = 0;
                const auto y = render(*amp, x, &resets);
                const double after = rms(y, tail, y.size());
                EXPECT_NEAR(20.0 * std::log10(after / expected), 0.0, 0.5)
                    << "amp " << index << " oversampling " << oversampling << " burst " << burst;
            }
        }
}

TEST_F(AmpFaults, EveryAmpPlaysASteadyToneAtEverySupportedRate)
{
    // Long enough for a section that is unstable at some rate to grow out of its range.
    for (int index : everyBuiltAmp)
        for (float rate : rates)
            for (bool oversampling : {false, true})
            {
                auto amp = makeAmp(index, rate, oversampling);
                const auto y = renderFinite(*amp, sine(196.0f, 0.3f, rate, int(4.0f * rate)));
                const float peak = peakOf(y);
                EXPECT_GT(peak, 0.02f) << index << " at " << rate;
                EXPECT_LT(peak, 4.0f) << index << " at " << rate;
                const size_t second = size_t(rate);
                const double early = rms(y, second, 2 * second), late = rms(y, 3 * second, 4 * second);
                EXPECT_NEAR(20.0 * std::log10(late / early), 0.0, 0.5)
                    << "amp " << index << " at " << rate << " oversampling " << oversampling;
            }
}

TEST_F(AmpFaults, ResetOnTheAudioThreadRestoresTheRestStateWithoutAllocatingOrLocking)
{
    // Silence, then a phrase: after a reset the amp is as quiet and plays as a fresh one.
    auto x = std::vector<float>(size_t(fs / 4), 0.0f);
    const auto phrase = pluck(int(fs) / 2, fs);
    x.insert(x.end(), phrase.begin(), phrase.end());
    auto loud = sine(150.0f, 0.9f, fs, int(fs) / 2);
    loud[1000] = std::numeric_limits<float>::quiet_NaN();
    for (int index : builtAmps)
        for (bool oversampling : {false, true})
            for (bool lowPower : {false, true})
            {
                const std::string where = "amp " + std::to_string(index) + " oversampling " +
                                          std::to_string(oversampling) + " low power " +
                                          std::to_string(lowPower);
                auto fresh = makeAmp(index, fs, oversampling, lowPower);
                const auto expected = renderFinite(*fresh, x);
                auto amp = makeAmp(index, fs, oversampling, lowPower);
                int resets = 0;
                render(*amp, loud, &resets);
                {
                    RealTimeGuard guard;
                    amp->reset();
                    EXPECT_EQ(guard.allocations(), 0) << where;
                    EXPECT_EQ(guard.mutexLocks(), 0) << where;
                }
                const auto y = renderFinite(*amp, x);
                EXPECT_LT(peakOf({y.begin(), y.begin() + long(fs / 4)}), silenceBound) << where;
                float worst = 0.0f;
                for (size_t i = 0; i < y.size(); ++i)
                    worst = std::max(worst, std::fabs(y[i] - expected[i]));
                EXPECT_LT(worst, 1e-5f) << where;
            }
}

TEST_F(AmpFaults, SilenceInIsSilenceOutFromTheFirstSample)
{
    for (int index : builtAmps)
        for (float rate : rates)
            for (bool oversampling : {false, true})
            {
                auto amp = makeAmp(index, rate, oversampling);
                const auto y = renderFinite(*amp, std::vector<float>(size_t(rate / 2), 0.0f));
                const auto loudest = std::max_element(
                    y.begin(), y.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
                EXPECT_LT(std::fabs(*loudest), silenceBound)
                    << "amp " << index << " at " << rate << " oversampling " << oversampling << ": "
                    << 20.0f * std::log10(std::fabs(*loudest)) << " dBFS at sample " << (loudest - y.begin());
            }
}

TEST_F(AmpFaults, ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand)
{
    const double centres[] = {100.0, 500.0, 1000.0, 2000.0, 5000.0, 8000.0};
    std::vector<std::vector<double>> bands;
    for (double hz : centres)
        bands.push_back(bandTones(hz));
    constexpr float level = 3.0e-5f; // per tone: small enough for every amp to stay near-linear
    for (int index : builtAmps)
        for (bool oversampling : {false, true})
        {
            const auto levelsAt = [&](float rate)
            {
                auto amp = makeAmp(index, rate, oversampling);
                const auto y = renderFinite(*amp, toneClusters(bands, level, rate, int(0.5f * rate)));
                std::vector<double> levels;
                for (const auto& tones : bands)
                    levels.push_back(bandDb(y, tones, rate));
                return levels;
            };
            const auto at48 = levelsAt(48000.0f);
            for (float rate : {44100.0f, 88200.0f, 96000.0f})
            {
                const auto levels = levelsAt(rate);
                for (size_t b = 0; b < bands.size(); ++b)
                    EXPECT_NEAR(levels[b], at48[b], 1.0)
                        << "amp " << index << " oversampling " << oversampling << " at " << centres[b]
                        << " Hz, " << rate;
            }
        }
}
