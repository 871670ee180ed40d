#include "dsp/amps/bass-acoustic/trellis/TrellisArdenAH250Kernel.h"

#include "tests/dsp/amps/bass-acoustic/BassKernelBench.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Kernel = TrellisArdenAH250Kernel;
using namespace BassKernelTest;

// The model's defaults.
void defaults(Kernel& k)
{
    k.setMiddleCut(0.0f);
    k.setGain(0.703125f);
    k.setLevel(0.2734375f);
}

using B = Bench<Kernel, defaults>;

template <int N, typename T> double dbAt(const QN::ZRB::TK::FilterSection<N, T>& s, double hz, double rate)
{
    return EffectTest::decibels(EffectTest::responseAt(s, hz, rate));
}
} // namespace

// Every printed point of the four stored curves (0.1 %, their printed figures), and the lights' LED
// currents: A and B at their peaks and at half of them on the printed edges, C off below 5.65 and at
// its top from there on (1 %).
TEST(TrellisArdenAH250Kernel, StoredCurvesPassTheirPoints)
{
    struct Point
    {
        int table;
        float x, y;
    };
    const Point points[] = {
        {0, -36.784077f, 12.83f}, {0, -10, 9.427f},      {0, -2, 1.985f},      {0, 0, 0},
        {0, 2, -2.009f},          {0, 10, -10.19f},      {0, 20, -11.54f},     {0, 36.784077f, -11.11f},
        {1, -18.760967f, 13.82f}, {1, -10, 9.85f},       {1, -1, 0.999f},      {1, 0, 0},
        {1, 1, -1.001f},          {1, 10, -10.05f},      {1, 18.760967f, -13.21f}, {2, -24.922943f, 14.78f},
        {2, -10, 9.736f},         {2, -2, 1.993f},       {2, 0, 0},            {2, 2, -2.004f},
        {2, 10, -10.09f},         {2, 15, -15.1f},       {2, 24.922943f, -14.86f}, {3, -1.0125f, -1.0f},
        {3, -0.5f, -0.8043f},     {3, -0.25f, -0.4163f}, {3, 0, 0},            {3, 0.25f, 0.4158f},
        {3, 0.5f, 0.7174f},       {3, 0.765f, 0.7245f},  {3, 0.7875f, 0.7245f},
    };
    const auto k = B::make([](Kernel&) {});
    for (const Point& p : points)
        EXPECT_NEAR(k->table(p.table).lookup(p.x), p.y, 1e-3f * std::fabs(p.y) + 1e-3f)
            << "curve " << p.table << " at " << p.x;
    const float lights[][3] = {{0, 1.29f, 0.0158f},  {0, 0.90f, 0.0079f},  {0, 2.07f, 0.0079f},
                               {1, 3.63f, 0.0181f},  {1, 2.13f, 0.00905f}, {1, 5.60f, 0.00905f},
                               {2, 5.6f, 0.0f},      {2, 7.0f, 0.0197f},   {2, 15.0f, 0.0197f}};
    for (const auto& l : lights)
        EXPECT_NEAR(k->meterCurve(int(l[0])).lookup(l[1]), l[2], 0.01f * l[2] + 1e-6f) << l[0] << " at " << l[1];
    EXPECT_LT(k->meterCurve(0).lookup(1.0f), k->meterCurve(0).lookup(1.29f));
    EXPECT_LT(k->meterCurve(0).lookup(1.6f), k->meterCurve(0).lookup(1.29f));
}

// The fixed and switched filters against their printed responses (0.3 dB), read at a rate high enough
// that the bilinear map leaves the top octave where it is.
TEST(TrellisArdenAH250Kernel, FiltersMeetTheirResponses)
{
    constexpr float high = 384000.0f;
    const auto off = B::make([](Kernel&) {}, high);
    for (const double hz : {100.0, 1000.0, 10000.0})
        EXPECT_NEAR(dbAt(off->middleCutSection(), hz, high), 7.6, 0.3) << hz;
    const auto on = B::make([](Kernel& k) { k.setMiddleCut(1.0f); }, high);
    EXPECT_NEAR(dbAt(on->middleCutSection(), 20, high), 11.0, 0.3);
    EXPECT_NEAR(dbAt(on->middleCutSection(), 10000, high), 17.0, 0.3);
    EXPECT_LT(dbAt(on->middleCutSection(), 300, high), 1.0);
    EXPECT_NEAR(dbAt(off->voicingSection(), 50, high), -1.5, 0.3);
    EXPECT_NEAR(dbAt(off->voicingSection(), 10000, high), -7.9, 0.3);
    EXPECT_NEAR(dbAt(off->shelfSection(), 20000, high), 0.0, 0.05);
    for (const float slider : {0.0f, 1.0f})
    {
        const auto shelf = B::make([slider](Kernel& k) { k.setBand15000Hz(slider); }, high);
        EXPECT_NEAR(dbAt(shelf->shelfSection(), 20000, high), slider > 0.5f ? 12.2 : -12.2, 0.3) << slider;
        EXPECT_NEAR(dbAt(shelf->shelfSection(), 20, high), 0.0, 0.1);
    }
}

// The bands: flat at 0.5; at the ends their peak on the printed centre at the printed gain, the same at
// 44.1 and 96 kHz; between, the shared law within 0.4 dB, mirrored.
TEST(TrellisArdenAH250Kernel, BandsFollowTheirTable)
{
    const double centresAtEnds[] = {35.4, 62.7, 113.8, 199.7, 344.9, 626.5, 1335, 2645, 5174, 11380};
    const double law[] = {-14.78, -6.24, -3.27, -1.72, -0.75, 0.0};
    for (const float rate : {44100.0f, 96000.0f})
    {
        const auto flat = B::make([](Kernel&) {}, rate);
        for (int b = 0; b < Kernel::bandCount; ++b)
            EXPECT_NEAR(dbAt(flat->band(b), centresAtEnds[b], rate), 0.0, 1e-3) << b;
        const auto cut = B::make([](Kernel& k) { k.setBand<0>(0.0f), k.setBand<5>(0.0f), k.setBand<9>(0.0f); }, rate);
        const auto boost = B::make([](Kernel& k) { k.setBand<0>(1.0f), k.setBand<5>(1.0f), k.setBand<9>(1.0f); }, rate);
        const double ends[][2] = {{0, 14.56}, {5, 14.98}, {9, 14.78}};
        for (const auto& e : ends)
        {
            const int b = int(e[0]);
            EXPECT_NEAR(dbAt(cut->band(b), centresAtEnds[b], rate), -e[1], 0.05) << b << " at " << rate;
            EXPECT_NEAR(dbAt(boost->band(b), centresAtEnds[b], rate), e[1], 0.05) << b << " at " << rate;
            EXPECT_LT(dbAt(boost->band(b), centresAtEnds[b] * 1.3, rate), e[1]);
            EXPECT_LT(dbAt(boost->band(b), centresAtEnds[b] / 1.3, rate), e[1]);
        }
    }
    for (int step = 0; step <= 5; ++step)
        for (const int b : {1, 4, 7})
        {
            const float slider = 0.1f * float(step);
            EXPECT_NEAR(Kernel::bandShape(b, slider).peakDb, law[step], 0.4) << b << " at " << slider;
            EXPECT_NEAR(Kernel::bandShape(b, 1.0f - slider).peakDb, -law[step], 0.4) << b << " at " << 1 - slider;
        }
}

// The printed gain factors and the equaliser level: EqLevel 0 mutes (-40 dB) with the equaliser in and
// gives +1.5 dB with it out; a slider is not heard with the equaliser out.
TEST(TrellisArdenAH250Kernel, GainAndEqLevelFollowTheirLaws)
{
    EXPECT_NEAR(Kernel::gainFactorOf(0.0f), 0.0039f, 5e-5f);
    EXPECT_NEAR(Kernel::gainFactorOf(0.5f), 1.95f, 0.01f);
    EXPECT_NEAR(Kernel::gainFactorOf(1.0f), 56.3f, 0.2f); // the law gives 56.17 there: its small denominator
    const auto in = B::make([](Kernel& k) { k.setEqLevel(0.0f); });
    EXPECT_NEAR(EffectTest::decibels(in->eqLevelGain()), -40.0, 1e-4);
    const auto out = B::make([](Kernel& k) { k.setEqLevel(0.0f), k.setGraphicEq(0.0f); });
    EXPECT_NEAR(EffectTest::decibels(out->eqLevelGain()), 1.5, 1e-4);
    const auto soft = [](Kernel& k) { k.setGraphicEq(0.0f), k.setGain(0.3f); };
    EXPECT_NEAR(EffectTest::decibels(B::levelAt([&](Kernel& k) { soft(k), k.setBand<4>(1.0f); }, 340, 0.05f) /
                                     B::levelAt(soft, 340, 0.05f)),
                0.0, 1e-6);
}

// The meter: a loud note lights C and holds the peak; B and C leave the hold, A ends it.
TEST(TrellisArdenAH250Kernel, LightAEndsThePeakHold)
{
    const auto k = B::make([](Kernel& kernel) { kernel.setGain(1.0f); });
    EffectTest::run(*k, EffectTest::sine(110, 1.0f, 4800, fs), block);
    EXPECT_NEAR(k->runtimeValue(0), 0.0197f, 2e-4f);
    const float held = k->heldPeak();
    EXPECT_GT(held, 5.65f);
    k->runtimeValue(1);
    EXPECT_EQ(k->heldPeak(), held);
    k->runtimeValue(2);
    EXPECT_EQ(k->heldPeak(), 0.0f);
}

// The low B: no DC at the output and its fundamental kept; drive adds harmonics that grow with Gain.
TEST(TrellisArdenAH250Kernel, KeepsTheLowBAndDrives)
{
    const auto y = B::render([](Kernel&) {}, EffectTest::sine(lowB, diPeak, int(fs), fs));
    EXPECT_LT(lowBDcShare(y), 0.01);
    const auto clean = [](Kernel& k) { k.setGain(0.4f); };
    EXPECT_GT(EffectTest::decibels(B::levelAt(clean, lowB, 0.05f) / B::levelAt(clean, 2.0f * lowB, 0.05f)), -3.0);

    const auto ratios = B::harmonicsOverGain(&Kernel::setGain, {0.4f, 0.7f, 1.0f}, diPeak);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
}
