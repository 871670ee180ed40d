#include "dsp/engine/ModelFactories.h"

#include "tests/dsp/engine/models/AmpModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

// Every built amp against what a live rig throws at it: broken or absurd input
// samples, every supported rate, silence from the first sample, a reset from
// the audio thread after its output went non-finite, and a tone that must not
// depend on the rate.
namespace
{
constexpr int builtAmps[] = {0, 1, 2, 3, 14, 16, 36};
constexpr float rates[] = {44100.0f, 48000.0f, 88200.0f, 96000.0f};
constexpr float silenceBound = 3.1622776e-5f; // -90 dBFS

// Counts the heap allocations made while armed, through the hooks of the
// sanitizer's allocator (every malloc and operator new passes there); without
// a sanitizer nothing is counted.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
void onAllocation(const volatile void*, size_t)
{
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
void onFree(const volatile void*) {}

struct AmpFaults : AmpModelTest
{
    static void SetUpTestSuite()
    {
        registerSpringPack("amp-faults");
        if (__sanitizer_install_malloc_and_free_hooks)
            __sanitizer_install_malloc_and_free_hooks(onAllocation, onFree);
    }

    static std::unique_ptr<Models::ModelBase> makeAmp(int index, float rate, bool oversampling,
                                                      bool lowPower = false)
    {
        auto amp = Models::createAmpModel(index);
        if (amp) bringUp(*amp, index, oversampling, lowPower, rate);
        return amp;
    }

    static std::vector<float> sine(float hz, float amplitude, float rate, int n)
    {
        std::vector<float> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[size_t(i)] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / rate);
        return x;
    }

    // Renders as the rig engine does after its guard: a block whose output is
    // not finite is zeroed and the model reset from the audio thread.
    static std::vector<float> renderGuarded(Models::ModelBase& amp, std::vector<float> x, int* resets)
    {
        std::vector<float> y(x.size());
        for (size_t pos = 0; pos < x.size(); pos += block)
        {
            const int n = int(std::min<size_t>(block, x.size() - pos));
            amp.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
            if (std::all_of(y.begin() + long(pos), y.begin() + long(pos) + n,
                            [](float v) { return std::isfinite(v); }))
                continue;
            std::fill_n(y.begin() + long(pos), n, 0.0f);
            amp.reset();
            ++*resets;
        }
        return y;
    }

    static double rms(const std::vector<float>& y, size_t from, size_t to)
    {
        double sum = 0.0;
        for (size_t i = from; i < to; ++i)
            sum += double(y[i]) * y[i];
        return std::sqrt(sum / double(to - from));
    }

    // The level in dB of the component at hz over the last `seconds` of y
    // (a least-squares fit of a sine and a cosine over whole periods).
    static double toneDb(const std::vector<float>& y, float hz, float rate, float seconds)
    {
        const int periods = std::max(1, int(seconds * hz));
        const int n = int(std::lround(double(periods) * rate / hz));
        double c = 0.0, s = 0.0;
        const size_t start = y.size() - size_t(n);
        for (int i = 0; i < n; ++i)
        {
            const double w = 2.0 * std::numbers::pi * hz * double(start + size_t(i)) / rate;
            c += y[start + size_t(i)] * std::cos(w);
            s += y[start + size_t(i)] * std::sin(w);
        }
        return 20.0 * std::log10(2.0 * std::hypot(c, s) / n);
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
    for (int index : builtAmps)
        for (bool oversampling : {false, true})
        {
            int resets = 0;
            auto reference = makeAmp(index, fs, oversampling);
            const double expected = rms(renderGuarded(*reference, clean, &resets), tail, clean.size());
            ASSERT_EQ(resets, 0) << index;
            for (float burst : bursts)
            {
                auto x = clean;
                std::fill_n(x.begin() + long(burstAt), 37, burst);
                auto amp = makeAmp(index, fs, oversampling);
                const auto y = renderGuarded(*amp, x, &resets);
                const double after = rms(y, tail, y.size());
                EXPECT_NEAR(20.0 * std::log10(after / expected), 0.0, 0.5)
                    << "amp " << index << " oversampling " << oversampling << " burst " << burst;
            }
        }
}

TEST_F(AmpFaults, EveryAmpPlaysASteadyToneAtEverySupportedRate)
{
    // Long enough for a section that is unstable at some rate to grow out of its range.
    for (int index : builtAmps)
        for (float rate : rates)
            for (bool oversampling : {false, true})
            {
                auto amp = makeAmp(index, rate, oversampling);
                const auto y = render(*amp, sine(196.0f, 0.3f, rate, int(4.0f * rate)));
                const float peak = peakOf(y);
                EXPECT_GT(peak, 0.02f) << index << " at " << rate;
                EXPECT_LT(peak, 4.0f) << index << " at " << rate;
                const size_t second = size_t(rate);
                const double early = rms(y, second, 2 * second), late = rms(y, 3 * second, 4 * second);
                EXPECT_NEAR(20.0 * std::log10(late / early), 0.0, 0.5)
                    << "amp " << index << " at " << rate << " oversampling " << oversampling;
            }
}

TEST_F(AmpFaults, ResetOnTheAudioThreadRestoresTheRestStateWithoutAllocating)
{
    // Silence, then a phrase: after a reset the amp is as quiet and plays as a fresh one.
    auto x = std::vector<float>(size_t(fs / 4), 0.0f);
    const auto phrase = pluck(int(fs) / 2);
    x.insert(x.end(), phrase.begin(), phrase.end());
    auto loud = sine(150.0f, 0.9f, fs, int(fs) / 2);
    loud[1000] = std::numeric_limits<float>::quiet_NaN();
    for (int index : builtAmps)
        for (bool oversampling : {false, true})
            for (bool lowPower : {false, true})
            {
                auto fresh = makeAmp(index, fs, oversampling, lowPower);
                const auto expected = render(*fresh, x);
                auto amp = makeAmp(index, fs, oversampling, lowPower);
                render(*amp, loud);
                allocations = 0;
                counting = true;
                amp->reset();
                counting = false;
                EXPECT_EQ(allocations.load(), 0) << index;
                const auto y = render(*amp, x);
                EXPECT_LT(peakOf({y.begin(), y.begin() + long(fs / 4)}), silenceBound) << index;
                float worst = 0.0f;
                for (size_t i = 0; i < y.size(); ++i)
                    worst = std::max(worst, std::fabs(y[i] - expected[i]));
                EXPECT_LT(worst, 1e-5f)
                    << "amp " << index << " oversampling " << oversampling << " low power " << lowPower;
            }
}

TEST_F(AmpFaults, SilenceInIsSilenceOutFromTheFirstSample)
{
    for (int index : builtAmps)
        for (float rate : rates)
            for (bool oversampling : {false, true})
            {
                auto amp = makeAmp(index, rate, oversampling);
                const auto y = render(*amp, std::vector<float>(size_t(rate / 2), 0.0f));
                const auto loudest = std::max_element(
                    y.begin(), y.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
                EXPECT_LT(std::fabs(*loudest), silenceBound)
                    << "amp " << index << " at " << rate << " oversampling " << oversampling << ": "
                    << 20.0f * std::log10(std::fabs(*loudest)) << " dBFS at sample " << (loudest - y.begin());
            }
}

TEST_F(AmpFaults, ALowLevelToneSoundsTheSameAtEveryRate)
{
    const float bands[] = {100.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 8000.0f};
    constexpr float level = 1.0e-4f;
    for (int index : builtAmps)
        for (bool oversampling : {false, true})
            for (float hz : bands)
            {
                const auto gainAt = [&](float rate)
                {
                    auto amp = makeAmp(index, rate, oversampling);
                    return toneDb(render(*amp, sine(hz, level, rate, int(0.4f * rate))), hz, rate, 0.1f);
                };
                const double at48 = gainAt(48000.0f);
                for (float rate : {44100.0f, 88200.0f, 96000.0f})
                    EXPECT_NEAR(gainAt(rate), at48, 1.0) << "amp " << index << " oversampling "
                                                         << oversampling << " at " << hz << " Hz, " << rate;
            }
}
