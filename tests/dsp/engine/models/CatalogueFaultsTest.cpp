#include "dsp/blocks/filters/InputLimit.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numbers>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

// Every built model against what a live rig throws at it: broken or absurd input samples, every
// supported rate, silence from the first sample, a reset from the audio thread after its output went
// non-finite, and a tone that must not depend on the rate; and every amp's steady tone.
using namespace CatalogueTest;

namespace
{
constexpr float rates[] = {44100.0f, 48000.0f, 88200.0f, 96000.0f};
constexpr float fs = 48000.0f;
constexpr int block = 256;
constexpr float silenceBound = 3.1622776e-5f; // -90 dBFS

std::vector<float> sine(float hz, float amplitude, float rate, int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / rate);
    return x;
}

// Renders as the rig engine does behind its guard: a block whose output is not finite is zeroed and the
// model reset from the audio thread, which the count of resets tells.
std::vector<float> render(Models::ModelBase& model, std::vector<float> x, int* resets)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += block)
    {
        const int n = int(std::min<size_t>(block, x.size() - pos));
        model.applyQueuedParameters();
        model.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
        const auto first = y.begin() + long(pos), last = first + n;
        if (std::all_of(first, last, [](float v) { return std::isfinite(v); })) continue;
        std::fill(first, last, 0.0f);
        model.reset();
        ++*resets;
    }
    return y;
}

// Renders where the output must stay finite without the guard.
std::vector<float> renderFinite(Models::ModelBase& model, std::vector<float> x, const std::string& where)
{
    int resets = 0;
    auto y = render(model, std::move(x), &resets);
    EXPECT_EQ(resets, 0) << where << ": non-finite output";
    return y;
}

float peakOf(const std::vector<float>& y)
{
    return std::transform_reduce(
        y.begin(), y.end(), 0.0f, [](float a, float b) { return std::max(a, b); },
        [](float v) { return std::fabs(v); });
}

double rms(const std::vector<float>& y, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(y[i]) * y[i];
    return std::sqrt(sum / double(to - from));
}

// Tones over a third of an octave around each band centre, on the 5 Hz grid: a window of 0.2 s holds
// whole periods of every one at every supported rate.
std::vector<double> bandTones(double hz)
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

std::vector<float> toneClusters(const std::vector<std::vector<double>>& bands, float amplitude, float rate,
                                int n)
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

// The level in dB of a band: the mean power of its tones over the last 0.2 s of y, each found by
// projection. A band rather than one frequency, because a wet signal (a spring, a delay) adds to the dry
// one with a phase that differs from one frequency to the next. A band under `floorDb` counts as the
// floor.
double bandDb(const std::vector<float>& y, const std::vector<double>& tones, float rate, double floorDb)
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
    return std::max(10.0 * std::log10(power / double(tones.size())), floorDb);
}

std::string describe(const BuiltRow& built, float rate, bool oversampling)
{
    return built.label() + " at " + std::to_string(int(rate)) + " Hz, oversampling " +
           (oversampling ? "on" : "off");
}

// The faults these checks find in models as they stand, by test name (check/row), with what was
// measured; each is the model's to mend. A listed case still runs: it is skipped with the failures it
// shows, and fails once it passes, to be taken off the list.
struct KnownFault
{
    std::string_view test, fault;
};
constexpr KnownFault knownFaults[] = {
    {"SilenceInIsSilenceOutFromTheFirstSampleAtEveryRate/amp_45_SVT_VR",
     "a -88.6 dBFS step at the first sample, gone within 30 ms: the power amp's tabulated rest is not "
     "exactly its circuit's, and the output high-pass takes the offset off"},
    {"AResetOnTheAudioThreadRestoresTheRestStateWithoutAllocatingOrLocking/amp_45_SVT_VR",
     "the -88.6 dBFS step of its start again after a reset"},
    {"SilenceInIsSilenceOutFromTheFirstSampleAtEveryRate/amp_39_Calder_57_CustomPellin",
     "a steady -64.6 dBFS buzz through silence, a pulse every 19 samples at 48 kHz"},
    {"AResetOnTheAudioThreadRestoresTheRestStateWithoutAllocatingOrLocking/amp_39_Calder_57_CustomPellin",
     "the steady buzz in silence after a reset"},
    {"SilenceInIsSilenceOutFromTheFirstSampleAtEveryRate/amp_40_Calder_57_Custom_Ruduri",
     "a -80 dBFS thump at sample 12 of silence"},
    {"AResetOnTheAudioThreadRestoresTheRestStateWithoutAllocatingOrLocking/amp_40_Calder_57_Custom_Ruduri",
     "the thump of its start again after a reset"},
    {"SilenceInIsSilenceOutFromTheFirstSampleAtEveryRate/amp_46_B15_Portaflex",
     "a -83.3 dBFS step at sample 0 with oversampling on (the power amp's 2x decimator starts from zero under"
     " the circuit's rest output), -88.7 dBFS by sample 14 with it off (the stored rest settling)"},
    {"AResetOnTheAudioThreadRestoresTheRestStateWithoutAllocatingOrLocking/amp_46_B15_Portaflex",
     "the same start again after a reset, -83.1 dBFS"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/amp_61_VM",
     "with oversampling off the 8 kHz band +1.7 dB at 88.2 and 96 kHz against 48 kHz (its triode stages "
     "discretised at 48 kHz)"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_10_NoiseFilter",
     "the 8 kHz band +1.2 dB at 88.2 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_20_CalderPhaser",
     "the 5 kHz band -1.4 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_22_Double",
     "the 1 kHz band -2.4 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_24_Choir",
     "the 8 kHz band +3.2 dB at 44.1 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_28_DistWah",
     "the 8 kHz band +1.3 dB at 88.2 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_34_Big_Pig",
     "the 8 kHz band +1.7 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_46_Fullwave_OCD",
     "the 8 kHz band +1.6 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_49_Body_Modeler",
     "the 100 Hz band -3.4 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_58_Crusher",
     "the 8 kHz band +1.6 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_62_Phazer10",
     "the 8 kHz band -5.6 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_76_Selk_Wah",
     "the 2 kHz band -1.5 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_89_Ambass_dor",
     "the 8 kHz band +1.0 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/effect_91_Power_Grid",
     "the 8 kHz band +2.5 dB at 96 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/amp_43_Calder_65_Oriel_Reverb",
     "the 2 kHz band -2.5 dB at 88.2 kHz without oversampling"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/amp_12_SLO_100",
     "with oversampling on the 8 kHz band -1.4 dB at 44.1 kHz and +4.4 dB at 88.2 and 96 kHz against 48 kHz: "
     "its five stage curves each pass the 4x half-band pair, whose droop adds up in the base rate's top octave"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/amp_17_Metal_W",
     "the 5 kHz band -1.3 dB at 88.2 and 96 kHz against 48 kHz: its 16 kHz equaliser band, a cookbook peak "
     "centred at 17.3 kHz, spreads wider below it near the Nyquist frequency of 48 kHz"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/amp_33_Lorvik_III",
     "the 8 kHz band -3.0 dB and the 5 kHz band -2.3 dB at 96 kHz: the lead path's shelves at 11, 12.7 and "
     "20 kHz are designed at the rate, so that at 48 kHz their skirts are cramped against half the rate"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/amp_34_Lorvik_IV",
     "the 8 kHz band -2.6 dB and the 5 kHz band -1.7 dB at 96 kHz: the lead path's shelves at 11, 12.7 and "
     "20 kHz are designed at the rate, so that at 48 kHz their skirts are cramped against half the rate"},
    {"ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand/amp_50_Corwin_V3M",
     "the 8 kHz band +2.1 dB at 96 kHz against 48 kHz (its filters and tone networks are mapped by the "
     "bilinear transform without prewarping, which at 48 kHz reads each response 10% higher up)"},
};

struct CatalogueFaults : ::testing::TestWithParam<BuiltRow>
{
    static void SetUpTestSuite() { registerBuiltPack(); }

    // A listed case runs with its failures held back; they decide at the end how it ends.
    void SetUp() override
    {
        const std::string_view name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (const KnownFault& k : knownFaults)
            if (k.test == name) known = &k;
        if (known)
            holdBack = std::make_unique<::testing::ScopedFakeTestPartResultReporter>(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &heldBack);
    }
    void TearDown() override
    {
        if (!known) return;
        holdBack.reset();
        if (heldBack.size() == 0)
            ADD_FAILURE() << "the known fault \"" << known->fault << "\" is gone: take it off the list";
        else
            GTEST_SKIP() << "known fault: " << known->fault << "; the first of " << heldBack.size()
                         << " failures:\n"
                         << heldBack.GetTestPartResult(0).message();
    }

    const BuiltRow& built = GetParam();
    // The rig passes its oversampling setting to the amplifier alone.
    const std::vector<bool> oversamplingSettings =
        built.factory == Factory::amp ? std::vector<bool>{false, true} : std::vector<bool>{true};

    const KnownFault* known = nullptr;
    ::testing::TestPartResultArray heldBack;
    std::unique_ptr<::testing::ScopedFakeTestPartResultReporter> holdBack;

    std::unique_ptr<Models::ModelBase> make(float rate, bool oversampling, bool lowPower = false) const
    {
        return bringUp(
            built,
            {.sampleRate = rate, .maxBlock = block, .oversampling = oversampling, .lowPower = lowPower});
    }
};
} // namespace

TEST_P(CatalogueFaults, BurstsOfBrokenOrHugeSamplesLeaveTheModelAsItsLargestInputWould)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
    // Each burst, and what a model takes it as: a broken sample as silence, a huge one as the largest
    // input sample of the rig.
    constexpr float limit = QN::ZRB::TK::inputLimit;
    const std::pair<float, float> bursts[] = {{nan, 0.0f},       {inf, limit},      {-inf, -limit},
                                              {1.0e5f, limit},   {-1.0e5f, -limit}, {1.0e30f, limit},
                                              {-1.0e30f, -limit}};
    const auto clean = sine(220.0f, 0.3f, fs, int(1.5f * fs));
    const size_t burstAt = size_t(fs / 2), tail = size_t(fs);
    const auto withBurst = [&](float value)
    {
        auto x = clean;
        std::fill_n(x.begin() + long(burstAt), 37, value);
        return x;
    };
    for (bool oversampling : oversamplingSettings)
        for (const auto& [burst, taken] : bursts)
        {
            const std::string where = describe(built, fs, oversampling) + ", burst " + std::to_string(burst);
            auto reference = make(fs, oversampling);
            const double expected =
                rms(renderFinite(*reference, withBurst(taken), where), tail, clean.size());
            auto model = make(fs, oversampling);
            int resets = 0;
            const auto y = render(*model, withBurst(burst), &resets);
            EXPECT_NEAR(20.0 * std::log10(rms(y, tail, y.size()) / expected), 0.0, 0.5) << where;
        }
}

TEST_P(CatalogueFaults, AResetOnTheAudioThreadRestoresTheRestStateWithoutAllocatingOrLocking)
{
    // Silence, then a phrase: after a reset the model is as quiet and plays as it did before.
    auto x = std::vector<float>(size_t(fs / 4), 0.0f);
    const auto phrase = pluck(int(fs) / 2, fs);
    x.insert(x.end(), phrase.begin(), phrase.end());
    auto loud = sine(150.0f, 0.9f, fs, int(fs) / 2);
    loud[1000] = std::numeric_limits<float>::quiet_NaN();
    for (bool oversampling : oversamplingSettings)
        for (bool lowPower : {false, true})
        {
            const std::string where =
                describe(built, fs, oversampling) + ", low power " + std::to_string(lowPower);
            // One model: a model that draws random modulation draws its own sequence, from its reset
            // on.
            auto model = make(fs, oversampling, lowPower);
            settle(*model, block);
            const auto expected = renderFinite(*model, x, where);
            int resets = 0;
            render(*model, loud, &resets);
            {
                RealTimeGuard guard;
                model->reset();
                EXPECT_EQ(guard.allocations(), 0) << where;
                EXPECT_EQ(guard.mutexLocks(), 0) << where;
            }
            const auto y = renderFinite(*model, x, where);
            EXPECT_LT(peakOf({y.begin(), y.begin() + long(fs / 4)}), silenceBound) << where;
            float worst = 0.0f;
            for (size_t i = 0; i < y.size(); ++i)
                worst = std::max(worst, std::fabs(y[i] - expected[i]));
            EXPECT_LT(worst, 1e-5f * std::max(1.0f, peakOf(expected))) << where;
        }
}

TEST_P(CatalogueFaults, SilenceInIsSilenceOutFromTheFirstSampleAtEveryRate)
{
    for (float rate : rates)
        for (bool oversampling : oversamplingSettings)
        {
            const std::string where = describe(built, rate, oversampling);
            auto model = make(rate, oversampling);
            const auto y = renderFinite(*model, std::vector<float>(size_t(rate / 4), 0.0f), where);
            const auto loudest = std::max_element(
                y.begin(), y.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
            EXPECT_LT(std::fabs(*loudest), silenceBound)
                << where << ": " << 20.0f * std::log10(std::fabs(*loudest)) << " dBFS at sample "
                << (loudest - y.begin());
        }
}

TEST_P(CatalogueFaults, ALowLevelSignalSoundsTheSameAtEveryRateInEveryBand)
{
    const double centres[] = {100.0, 500.0, 1000.0, 2000.0, 5000.0, 8000.0};
    std::vector<std::vector<double>> bands;
    for (double hz : centres)
        bands.push_back(bandTones(hz));
    constexpr float level = 3.0e-5f; // per tone: small enough for every amp to stay near-linear
    // A band the model holds 40 dB under the level it is played at (a wah off its peak, a closed
    // gate) is not heard beside the bands it passes: below that, every rate sounds alike.
    const double floorDb = 20.0 * std::log10(level / std::numbers::sqrt2) - 40.0;
    for (bool oversampling : oversamplingSettings)
    {
        const auto levelsAt = [&](float rate)
        {
            auto model = make(rate, oversampling);
            const auto y = renderFinite(*model, toneClusters(bands, level, rate, int(0.5f * rate)),
                                        describe(built, rate, oversampling));
            std::vector<double> levels;
            for (const auto& tones : bands)
                levels.push_back(bandDb(y, tones, rate, floorDb));
            return levels;
        };
        const auto at48 = levelsAt(48000.0f);
        for (float rate : {44100.0f, 88200.0f, 96000.0f})
        {
            const auto levels = levelsAt(rate);
            for (size_t b = 0; b < bands.size(); ++b)
                EXPECT_NEAR(levels[b], at48[b], 1.0)
                    << describe(built, rate, oversampling) << ", " << centres[b] << " Hz";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltRow, CatalogueFaults, ::testing::ValuesIn(builtRows()),
                         [](const ::testing::TestParamInfo<BuiltRow>& param) { return param.param.label(); });

namespace
{
struct AmpFaults : CatalogueFaults
{
};

std::vector<BuiltRow> builtAmps()
{
    std::vector<BuiltRow> amps = builtRows();
    std::erase_if(amps, [](const BuiltRow& built) { return built.factory != Factory::amp; });
    return amps;
}
} // namespace

TEST_P(AmpFaults, PlaysASteadyToneAtEverySupportedRate)
{
    // Long enough for a section that is unstable at some rate to grow out of its range.
    for (float rate : rates)
        for (bool oversampling : oversamplingSettings)
        {
            const std::string where = describe(built, rate, oversampling);
            auto amp = make(rate, oversampling);
            const auto y = renderFinite(*amp, sine(196.0f, 0.3f, rate, int(4.0f * rate)), where);
            const float peak = peakOf(y);
            EXPECT_GT(peak, 0.02f) << where;
            EXPECT_LT(peak, 4.0f) << where;
            const size_t second = size_t(rate);
            const double early = rms(y, second, 2 * second), late = rms(y, 3 * second, 4 * second);
            EXPECT_NEAR(20.0 * std::log10(late / early), 0.0, 0.5) << where;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltAmp, AmpFaults, ::testing::ValuesIn(builtAmps()),
                         [](const ::testing::TestParamInfo<BuiltRow>& param) { return param.param.label(); });
