// The equaliser rows: every band reaches its set gain at its frequency, and what each kernel adds.
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/models/KernelModel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<Models::ModelBase> bringUpModel(int index)
{
    auto model = Models::createEffectModel(index);
    model->create();
    model->prepare();
    model->setSampleRate(fs);
    model->setMaxBlockSize(256);
    model->reset();
    model->resetAllParametersToDefault();
    model->applyQueuedParameters();
    return model;
}

std::vector<float> play(Models::ModelBase& model, std::vector<float> x)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += 256)
    {
        model.applyQueuedParameters();
        const int n = int(std::min<size_t>(x.size() - pos, 256));
        model.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
    }
    return y;
}

// The gain in dB a model gives a sine at `hz` with its knobs set to their display values.
double gainAt(int index, std::initializer_list<std::pair<int, float>> knobs, float hz)
{
    auto model = bringUpModel(index);
    for (const auto& [id, display] : knobs)
        model->setParameterNormalized(id, Models::fromDisplayValue(model->parameterDescriptor(id), display));
    // Long enough for a narrow low band to settle in the first half.
    const auto x = EffectTest::sine(hz, 0.1f, int((0.25f + 20.0f / hz) * fs), fs);
    const auto y = play(*model, x);
    const size_t from = x.size() / 2;
    return EffectTest::decibels(EffectTest::amplitudeAt(y, hz, fs, from) /
                                EffectTest::amplitudeAt(x, hz, fs, from));
}

struct BandCase
{
    int index, id;
    float hz;
};

// Every band of a model at +12 and -12 dB, alone, against its gain at 0 dB.
void expectBandsReachTheirGains(std::initializer_list<BandCase> bands, float level = 12.0f)
{
    for (const BandCase& band : bands)
    {
        const double flat = gainAt(band.index, {{band.id, 0.0f}}, band.hz);
        for (const float dB : {level, -level})
            EXPECT_NEAR(gainAt(band.index, {{band.id, dB}}, band.hz) - flat, dB, 0.5)
                << "effect " << band.index << " id " << band.id << " at " << band.hz << " Hz, " << dB
                << " dB";
    }
}
} // namespace

TEST(EqEffects, TheGraphicBandsReachTheirGainsAtTheirFrequenciesAndGainScalesTheOutput)
{
    for (const int index : {16, 51})
        expectBandsReachTheirGains({{index, 0, 100},
                                    {index, 1, 300},
                                    {index, 2, 800},
                                    {index, 3, 1600},
                                    {index, 4, 3200},
                                    {index, 5, 6400}});
    // An octave off its centre the acoustic band (Q 0.7) lifts less than the wide one (Q 0.4).
    EXPECT_GT(gainAt(16, {{2, 12.0f}}, 1600.0f), gainAt(51, {{2, 12.0f}}, 1600.0f) + 2.0);
    EXPECT_NEAR(gainAt(16, {{6, -9.0f}}, 1000.0f), -9.0, 1e-3);
    EXPECT_NEAR(gainAt(51, {{6, 6.0f}}, 1000.0f), 6.0, 1e-3);
}

TEST(EqEffects, TheGraphicEqualiserWithEveryGainAtZeroPassesTheInputExactly)
{
    for (const int index : {16, 51})
    {
        auto model = bringUpModel(index);
        const auto x = EffectTest::sine(440.0f, 0.3f, 1024, fs);
        EXPECT_EQ(play(*model, x), x) << index;
    }
}

TEST(EqEffects, TheParametricBandsReachTheirGainsAtTheFrequenciesSet)
{
    for (const auto& [hz, q] : {std::pair{60.0f, 0.5f}, {1000.0f, 0.7f}, {8000.0f, 4.0f}, {15000.0f, 8.0f}})
        for (const float dB : {12.0f, -12.0f})
            EXPECT_NEAR(gainAt(15, {{0, dB}, {1, hz}, {2, q}}, hz), dB, 0.5) << hz << " Hz, Q " << q;
    EXPECT_NEAR(gainAt(15, {{3, -7.5f}}, 500.0f), -7.5, 0.01);
    // Each band of the two-band equaliser, the other at 0 dB.
    for (const float hz : {80.0f, 700.0f, 9000.0f})
        for (const float dB : {12.0f, -12.0f})
        {
            EXPECT_NEAR(gainAt(52, {{0, dB}, {1, hz}, {2, 0.0f}}, hz), dB, 0.5) << hz;
            EXPECT_NEAR(gainAt(52, {{2, dB}, {3, hz}, {0, 0.0f}}, hz), dB, 0.5) << hz;
        }
}

TEST(EqEffects, BothParametricBandsAtZeroCopyTheInputExactly)
{
    auto model = bringUpModel(52);
    model->setParameterNormalized(0, 0.5f);
    model->setParameterNormalized(2, 0.5f);
    const auto x = EffectTest::sine(440.0f, 0.3f, 1024, fs);
    EXPECT_EQ(play(*model, x), x);
}

TEST(EqEffects, TheSixBandPeaksAndShelfReachTheirGainsOverItsFixedVoicing)
{
    expectBandsReachTheirGains({{68, 0, 100}, {68, 1, 200}, {68, 2, 400}, {68, 3, 800}, {68, 4, 1600}});
    // Not flat at 0 dB: the 6.5 kHz input shelf lifts and the 3150 Hz low-pass cuts, nearly cancelling
    // below 8 kHz.
    EXPECT_LT(gainAt(68, {}, 200.0f), 0.5);
    EXPECT_LT(gainAt(68, {}, 12000.0f) - gainAt(68, {}, 200.0f), -1.0);
    // The shelf control: half its gain at the 2 kHz midpoint; +15 holds the shelf at +10 and adds 5 dB
    // of broadband gain.
    const double flatMid = gainAt(68, {}, 2000.0f), flatLow = gainAt(68, {}, 50.0f);
    EXPECT_NEAR(gainAt(68, {{5, 10.0f}}, 2000.0f) - flatMid, 5.0, 0.5);
    EXPECT_NEAR(gainAt(68, {{5, -10.0f}}, 2000.0f) - flatMid, -5.0, 0.5);
    EXPECT_NEAR(gainAt(68, {{5, 15.0f}}, 2000.0f) - flatMid, 10.0, 0.5);
    EXPECT_NEAR(gainAt(68, {{5, 15.0f}}, 50.0f) - flatLow, 5.0, 0.1);
}

TEST(EqEffects, TheThirtyBandsReachTheirGainsAtTheirCentres)
{
    constexpr float centres[] = {20,   25,   32,   40,   50,   63,   80,   100,   125,   160,
                                 200,  250,  315,  400,  500,  630,  800,  1000,  1250,  1600,
                                 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000};
    for (int id = 0; id < 30; ++id)
        for (const float dB : {12.0f, -12.0f})
            EXPECT_NEAR(gainAt(78, {{id, dB}}, centres[id]), dB, 0.5) << centres[id] << " Hz";
    EXPECT_NEAR(gainAt(78, {{31, -6.0f}}, 1000.0f), -6.0, 0.01);
}

TEST(EqEffects, ThePreEqBandsReachTheirGainsAtTheFrequenciesTheirChainsGive)
{
    // Knob positions that the chains map onto their points: 100 Hz, 800 Hz and 4 kHz.
    struct Band
    {
        int frequencyId, gainId;
        float position, hz;
    };
    for (const Band& band : {Band{4, 10, 0.4286f, 100}, Band{3, 9, 0.5868f, 800}, Band{2, 8, 0.6447f, 4000}})
    {
        // The gain knob's curve, then the kernel's law 10 x^3.322 over the value's place x in -20..20 dB:
        // +20 dB plays +20 dB; the knob's +6 (position 0.65) lies on the curve at 5.2767 dB and plays
        // 20 + 66.44 log10((5.2767 + 20) / 40) dB.
        for (const auto& [dB, expected] :
             {std::pair{20.0f, 20.0}, {6.0f, 20.0 + 66.44 * std::log10((5.2767 + 20.0) / 40.0)}})
            EXPECT_NEAR(gainAt(69, {{band.frequencyId, band.position}, {band.gainId, dB}}, band.hz), expected,
                        0.5)
                << band.hz << " Hz, " << dB << " dB";
        EXPECT_LT(gainAt(69, {{band.frequencyId, band.position}, {band.gainId, -20.0f}}, band.hz), -30.0)
            << "the bottom of the gain is a notch";
    }
    // The input knob doubles at its top; the EQ switch off leaves only the input gain.
    EXPECT_NEAR(gainAt(69, {{0, 10.0f}, {10, 20.0f}, {4, 0.4286f}, {11, 0.0f}}, 100.0f),
                20.0 * std::log10(2.0), 1e-3);
}
