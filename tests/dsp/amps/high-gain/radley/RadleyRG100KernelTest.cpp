#include "dsp/amps/high-gain/radley/RadleyRG100Kernel.h"

#include "dsp/amps/high-gain/radley/RadleyRG100Networks.h"
#include "dsp/amps/high-gain/radley/RadleyRG100StageLanes.h"
#include "dsp/amps/high-gain/radley/RadleyRG100Stages.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace Networks = RadleyRG100Networks;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<RadleyRG100Kernel> makeAmp(float rate = fs, bool oversampling = true)
{
    auto amp = std::make_unique<RadleyRG100Kernel>();
    amp->prepare({.sampleRate = rate, .maximumBlockSize = block, .oversampling = oversampling});
    return amp;
}

double inputGainDb(int input, double hz)
{
    const Networks::InputNetwork s = Networks::inputNetwork(input);
    const std::complex<double> jw(0.0, 2.0 * std::numbers::pi * hz);
    std::complex<double> num = 0.0, den = 0.0, power = 1.0;
    for (size_t k = 0; k < s.num.size(); ++k, power *= jw)
    {
        num += s.num[k] * power;
        den += s.den[k] * power;
    }
    return 20.0 * std::log10(std::abs(num / den));
}
} // namespace

// The stack's continuous response at the reference settings (channel, bass, middle, treble, volume).
TEST(RadleyRG100Networks, ToneStackMatchesItsReferenceResponse)
{
    constexpr double hz[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
    const struct
    {
        int channel;
        double bass, middle, treble, volume;
        double db[9];
    } rows[] = {
        {1, 0.7, 0.4, 0.3, 0.7, {-16.05, -14.81, -16.41, -20.29, -27.65, -30.02, -25.26, -19.72, -17.66}},
        {0, 0.7, 0.4, 0.3, 1.0, {-11.99, -10.66, -12.18, -15.99, -23.32, -25.68, -20.92, -15.44, -13.63}},
        {1, 0.5, 0.5, 0.5, 0.5, {-22.73, -20.29, -20.89, -23.75, -30.03, -29.54, -24.71, -20.65, -18.91}},
        {1, 0, 0, 0, 1, {-32.28, -27.91, -26.72, -26.56, -27.72, -30.49, -34.95, -41.41, -45.14}},
        {1, 1, 1, 1, 1, {-8.90, -9.12, -11.63, -15.93, -19.26, -16.12, -13.06, -11.48, -11.20}},
        {1, 1, 0, 0, 1, {-9.15, -9.11, -11.25, -15.43, -22.70, -28.57, -34.39, -41.32, -45.12}},
        {1, 0, 1, 0, 1, {-26.62, -22.73, -21.73, -21.43, -21.35, -21.33, -21.29, -21.08, -20.49}},
        {1, 0, 0, 1, 1, {-30.52, -26.13, -24.87, -24.42, -22.88, -18.81, -15.09, -13.18, -12.84}},
        {1, 0.5, 0.5, 0.5, 0.1, {-35.98, -33.46, -34.02, -36.85, -43.09, -42.56, -37.61, -32.84, -29.58}},
        {0, 0.5, 0.5, 0.5, 0.1, {-35.98, -33.46, -34.02, -36.85, -43.10, -42.61, -37.82, -34.03, -33.11}},
    };
    for (const auto& r : rows)
    {
        const auto s = Networks::toneStack(r.channel, r.bass, r.middle, r.treble, r.volume);
        for (size_t k = 0; k < 9; ++k)
            EXPECT_NEAR(20.0 * std::log10(magnitude(s, hz[k])), r.db[k], 0.02)
                << r.channel << " " << r.bass << " " << r.middle << " " << r.treble << " " << r.volume
                << " at " << hz[k] << " Hz";
    }
    EXPECT_NEAR(Networks::toneStack(1, 0.7, 0.4, 0.3, 0.7).d, 0.228452, 1e-5);
}

// The input network: about -1.3 dB in the middle for the high input, -6.8 dB for the other.
TEST(RadleyRG100Networks, InputNetworkHasItsLevels)
{
    const struct
    {
        int input;
        double hz, db;
    } points[] = {{0, 10, -5.9},  {0, 300, -1.3}, {0, 5000, -3.95}, {0, 20000, -12.9},
                  {1, 10, -11.7}, {1, 300, -6.8}, {1, 5000, -7.7},  {1, 20000, -13.6}};
    for (const auto& p : points)
        EXPECT_NEAR(inputGainDb(p.input, p.hz), p.db, 0.1) << p.input << " " << p.hz;
}

// The diode curves pass their rows, rise throughout and continue by their stated lines.
TEST(RadleyRG100Stages, DiodeCurvesPassTheirRowsAndExtensions)
{
    const struct
    {
        const DiodeCurve* curve;
        double below, last, lastValue, beyond;
        std::vector<std::array<double, 2>> rows;
    } cases[] = {
        {&diodeCurveA(),
         3.184722e-8,
         6.0,
         0.5495563,
         1.5907089,
         {{0.75, 4.05194e-8},
          {1.5, 2.51423e-7},
          {2.25, 1.3931e-6},
          {3.0, 7.56388e-6},
          {3.75, 4.08279e-5},
          {4.5, 2.23239e-4},
          {5.25, 1.66225e-3},
          {6.0, 0.549556}}},
        {&diodeCurveB(),
         1.1122473e-7,
         1.0,
         0.2819815,
         1.3719201,
         {{0.125, 3.95942e-8},
          {0.25, 6.27111e-7},
          {0.375, 9.89186e-6},
          {0.5, 1.55762e-4},
          {0.625, 2.38935e-3},
          {0.75, 0.0275109},
          {0.875, 0.12611},
          {1.0, 0.281981}}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.curve->read(0.0).current, 0.0);
        for (const auto& [v, i] : c.rows)
            EXPECT_NEAR(c.curve->read(v).current, i, 1e-5 * i) << v;
        for (int j = 1; j < DiodeCurve::points; ++j)
            EXPECT_GT(c.curve->value(j), c.curve->value(j - 1)) << j;
        EXPECT_NEAR(c.curve->read(-0.5).current, -0.5 * c.below, 1e-20);
        EXPECT_NEAR(c.curve->read(c.last + 0.5).current, c.lastValue + 0.5 * c.beyond, 1e-6);
        EXPECT_EQ(c.curve->read(c.last + 0.5).slope, c.beyond);
        const auto pair = c.curve->pair(0.3 * c.last);
        EXPECT_NEAR(pair.current, c.curve->read(0.3 * c.last).current + 0.3 * c.last * c.below, 1e-15);
    }
}

// The pair in float, which the per-sample steps read at the voltage's position in lane 3 of four, is the pair
// in double in the middle of its segments on both sides and beyond the curve's ends, within the -60 dB sound
// bound (a neighbouring segment, a missing linear part or a wrong sign is far outside it), its slope over
// the position the slope over the voltage in steps, whatever the other lanes hold, and every lane reads it;
// 0 reads 0 and NaN stays NaN.
TEST(RadleyRG100Stages, FloatPairIsTheDoublePair)
{
    const auto close = [](double narrow, double wide)
    { return std::fabs(narrow - wide) <= 1e-3 * std::fabs(wide); };
    for (const auto& [table, step] : {std::pair{&diodeCurveA(), 0.003}, std::pair{&diodeCurveB(), 0.0005}})
    {
        const auto* const curve = table;
        // The other lanes at the curve's far end, so that reading one of them in place of lane 3 shows.
        const float far = float(0.9 * DiodeCurve::points * step);
        const auto position = [&](float v)
        { return float(double(v) * curve->positionScale() + DiodeCurve::positionOrigin); };
        const auto inLane3 = [&](float v)
        {
            return curve->pairInLane3(
                QN::ZRB::TK::Float4{position(far), position(-far), position(far), position(v)});
        };
        for (int j = 0; j < DiodeCurve::points + 200; j += 7)
            for (const double side : {1.0, -1.0})
            {
                const float v = float(side * (j + 0.5) * step);
                const DiodeCurve::LaneReading narrow = inLane3(v);
                const DiodeCurve::Reading wide = curve->pair(double(v));
                EXPECT_TRUE(close(narrow.current[3], wide.current) &&
                            close(narrow.slope[3] * curve->positionScale(), wide.slope))
                    << v << ": " << narrow.current[3] << " " << wide.current << ", " << narrow.slope[3] << " "
                    << wide.slope;
                for (const int other : {0, 1, 2})
                    EXPECT_TRUE(narrow.current[other] == narrow.current[3] &&
                                narrow.slope[other] == narrow.slope[3])
                        << v << " " << other;
            }
        EXPECT_EQ(inLane3(0.0f).current[3], 0.0f);
        EXPECT_TRUE(std::isnan(inLane3(std::nanf("")).current[3]));
    }
}

// The transistor: nothing below threshold, square law in saturation, and backwards only where the stage
// lets it conduct so.
TEST(RadleyRG100Stages, TransistorConductsByItsLaw)
{
    EXPECT_EQ(fetCurrent(-2.0, 5.0, false).id, 0.0);
    EXPECT_NEAR(fetCurrent(-0.5, 5.0, false).id, 0.003 * 1.05, 1e-12);
    EXPECT_NEAR(fetCurrent(-0.5, 0.5, false).id, 0.003 * 1.005 * 0.75, 1e-12);
    EXPECT_EQ(fetCurrent(-0.5, -3.0, false).id, 0.0);
    EXPECT_LT(fetCurrent(-0.5, -3.0, true).id, 0.0);
    // The derivatives are those of the law.
    for (const auto& [vgs, vds, reverse] : {std::tuple{-0.5, 5.0, false}, std::tuple{-0.5, 0.5, false},
                                            std::tuple{-0.5, -3.0, true}, std::tuple{-0.5, -0.3, true}})
    {
        const double h = 1e-6;
        const FetCurrent f = fetCurrent(vgs, vds, reverse);
        EXPECT_NEAR(f.gm,
                    (fetCurrent(vgs + h, vds, reverse).id - fetCurrent(vgs - h, vds, reverse).id) / (2 * h),
                    1e-7);
        EXPECT_NEAR(f.gds,
                    (fetCurrent(vgs, vds + h, reverse).id - fetCurrent(vgs, vds - h, reverse).id) / (2 * h),
                    1e-7);
    }
}

// The law in float, which the per-sample first step reads, is the double law in every region (cut off,
// triode, saturation, backwards in both, cut off backwards), to within a few float roundings.
TEST(RadleyRG100Stages, FloatLawIsTheDoubleLaw)
{
    const auto close = [](double narrow, double wide)
    { return std::fabs(narrow - wide) <= 4e-7 * std::fabs(wide); };
    for (const auto& [vgs, vds, reverse] :
         {std::tuple{-2.0, 5.0, false}, std::tuple{-0.5, 5.0, false}, std::tuple{-0.5, 0.5, false},
          std::tuple{1.5, 2.0, false}, std::tuple{-0.5, -3.0, false}, std::tuple{-0.5, -3.0, true},
          std::tuple{-0.5, -0.3, true}, std::tuple{-4.0, -0.3, true}})
    {
        const FetCurrent wide = fetCurrent(vgs, vds, reverse);
        const FetCurrentOf<float> narrow = fetCurrent(float(vgs), float(vds), reverse);
        EXPECT_TRUE(close(narrow.id, wide.id) && close(narrow.gm, wide.gm) && close(narrow.gds, wide.gds))
            << vgs << " " << vds << " " << reverse << ": " << narrow.id << " " << wide.id;
    }
}

// The law in four lanes, which the three stages share side by side, gives each lane its own law when the
// lanes are in different regions and only some may conduct backwards.
TEST(RadleyRG100Stages, LanesTakeEachTheirOwnLaw)
{
    const std::array<std::tuple<float, float, bool>, 8> cases{
        {{-2.0f, 5.0f, false}, {-0.5f, -3.0f, true}, {-0.5f, 0.5f, false}, {-0.5f, -0.3f, true},
         {1.5f, 2.0f, false}, {-4.0f, -0.3f, true}, {-0.5f, -3.0f, false}, {-0.5f, 5.0f, true}}};
    for (size_t group = 0; group < cases.size(); group += 4)
    {
        QN::ZRB::TK::Float4 vgs{}, vds{};
        QN::ZRB::TK::Lanes4 reverse{};
        for (int k = 0; k < 4; ++k)
        {
            const auto& [g, d, r] = cases[group + size_t(k)];
            vgs[k] = g;
            vds[k] = d;
            reverse[k] = r ? -1 : 0;
        }
        const FetCurrentOf<QN::ZRB::TK::Float4> lanes = fetCurrent(vgs, vds, reverse);
        for (int k = 0; k < 4; ++k)
        {
            const auto& [g, d, r] = cases[group + size_t(k)];
            const FetCurrentOf<float> one = fetCurrent(g, d, r);
            EXPECT_FLOAT_EQ(lanes.id[k], one.id) << g << " " << d << " " << r;
            EXPECT_FLOAT_EQ(lanes.gm[k], one.gm) << g << " " << d << " " << r;
            EXPECT_FLOAT_EQ(lanes.gds[k], one.gds) << g << " " << d << " " << r;
        }
    }
}

// The law about a reference point, which the predicted solving reads, is the double law's departure from
// the reference current (the current at a point in saturation) in every region it moves to; from a point in
// saturation, where the stages rest, a small signal's departure keeps its own precision and not the resting
// current's (whose float ulp is a large part of it); a point placed without reference gives the law itself,
// backwards too.
TEST(RadleyRG100Stages, LawAboutAPointGivesTheDepartureFromIt)
{
    struct Case
    {
        double restGate, restDrain;
        bool reference;
        double vgs, vds;
        bool small;
    };
    const std::array<Case, 8> cases{{{-1.1, 10.0, true, -1.1 + 1e-6, 10.0, true},
                                     {-1.1, 10.0, true, -1.1 - 2e-6, 10.0 + 1e-3, true},
                                     {-1.1, 10.0, true, -2.1, 8.0, false},
                                     {-1.1, 10.0, true, -0.3, 0.2, false},
                                     {-0.5, 0.5, true, -0.4, 0.6, false},
                                     {-0.5, 0.5, true, -2.5, 3.5, false},
                                     {0.0, 0.0, false, -0.5, -0.3, false},
                                     {0.0, 0.0, false, -0.5, 5.0, false}}};
    for (size_t group = 0; group < cases.size(); group += 4)
    {
        FetReference at{};
        QN::ZRB::TK::Float4 g{}, e{};
        std::array<FetReference::Placed, 4> placed{};
        QN::ZRB::TK::Lanes4 reverse{};
        for (int k = 0; k < 4; ++k)
        {
            const Case& c = cases[group + size_t(k)];
            reverse[k] = c.reference ? 0 : -1;
            placed[size_t(k)] = at.place(k, c.restGate, c.restDrain, c.reference);
            g[k] = float(c.vgs - placed[size_t(k)].gate);
            e[k] = float(c.vds - placed[size_t(k)].drain);
            if (c.reference && c.restGate - (-1.5) <= c.restDrain)
            {
                EXPECT_NEAR(placed[size_t(k)].current, fetCurrent(c.restGate, c.restDrain, false).id, 1e-9);
            }
        }
        const FetCurrentOf<QN::ZRB::TK::Float4> lanes =
            fetDeparture(g, e, reverse, at, QN::ZRB::TK::Float4{});
        for (int k = 0; k < 4; ++k)
        {
            // The law at the voltages the lanes were given.
            const Case& c = cases[group + size_t(k)];
            const FetReference::Placed& from = placed[size_t(k)];
            const FetCurrent wide =
                fetCurrent(from.gate + double(g[k]), from.drain + double(e[k]), reverse[k] != 0);
            const double departure = wide.id - from.current;
            const double tolerance =
                c.small ? 1e-4 * std::fabs(departure) : 4e-7 * (std::fabs(wide.id) + from.current);
            EXPECT_NEAR(lanes.id[k], departure, tolerance) << c.vgs << " " << c.vds;
            // The slopes serve the Newton step's matrix, where 1e-10 S is far below any stage's conductances.
            EXPECT_NEAR(lanes.gm[k], wide.gm, 1e-6 * std::fabs(wide.gm) + 1e-10) << c.vgs << " " << c.vds;
            EXPECT_NEAR(lanes.gds[k], wide.gds, 1e-6 * std::fabs(wide.gds) + 1e-10) << c.vgs << " " << c.vds;
        }
    }
}

// The stages run at about 160 kHz: four times 44.1 and 48 kHz, twice 88.2 and 96 kHz, once 192 kHz; a
// rate that would need more keeps the factor it had; off, they run at the rate.
TEST(RadleyRG100Kernel, StagesRunNearTheirRate)
{
    const struct
    {
        float rate;
        int factor;
    } cases[] = {{44100, 4}, {48000, 4}, {88200, 2}, {96000, 2}, {176400, 1}, {192000, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(makeAmp(c.rate)->oversamplingFactor(), c.factor) << c.rate;
    EXPECT_EQ(makeAmp(32000.0f)->oversamplingFactor(), 1);
    auto amp = makeAmp(44100.0f);
    amp->setSampleRate(32000.0f);
    EXPECT_EQ(amp->oversamplingFactor(), 4);
    amp->setOversampling(false);
    EXPECT_EQ(amp->oversamplingFactor(), 1);
}

// At rest on its operating point the amp stays silent, and Pull changes the sound on CH2 only.
TEST(RadleyRG100Kernel, RestsSilentAndPullActsOnChannelTwo)
{
    auto amp = makeAmp();
    EXPECT_LT(EffectTest::peak(EffectTest::run(*amp, std::vector<float>(4800, 0.0f), block)), 1e-5f);
    const auto x = EffectTest::sine(196.0f, 0.2f, 4800, fs);
    for (int channel : {0, 1})
    {
        std::vector<float> y[2];
        for (int pull : {0, 1})
        {
            auto a = makeAmp();
            a->setChannel(float(channel));
            a->setPull(float(pull));
            y[pull] = EffectTest::run(*a, x, block);
        }
        // On CH2 the other pair clips lower and the stage is 18 dB up: a waveform of its own.
        float apart = 0.0f;
        for (size_t i = 0; i < x.size(); ++i)
            apart = std::max(apart, std::fabs(y[1][i] - y[0][i]));
        if (channel == 1)
            EXPECT_GT(apart, 0.2f * EffectTest::peak(y[0]));
        else
            EXPECT_EQ(y[0], y[1]);
    }
}

// Gain drives CH2 from clean into its diodes: the harmonics grow with it.
TEST(RadleyRG100Kernel, GainAddsHarmonicsThatGrowWithIt)
{
    const auto render = [](float gain, const std::vector<float>& x)
    {
        auto amp = makeAmp();
        amp->setChannel(1.0f);
        amp->setGainCH2(gain);
        return EffectTest::run(*amp, x, block);
    };
    const auto ratios = EffectTest::harmonicRatios(render, {0.1f, 0.5f, 1.0f}, 220.0f, 0.05f, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.0)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
    EXPECT_LT(ratios.front(), 0.1);
    EXPECT_GT(ratios.back(), 0.15);
}

// Full-scale squares and DC leave every stage converged and the output finite and bounded.
TEST(RadleyRG100Kernel, HostileInputStaysFiniteAndBounded)
{
    for (int channel : {0, 1})
    {
        auto amp = makeAmp();
        amp->setChannel(float(channel));
        for (const std::vector<float>& x :
             {EffectTest::square(110.0f, 16.0f, 4800, fs), std::vector<float>(4800, 16.0f),
              std::vector<float>(4800, -16.0f)})
        {
            const auto y = EffectTest::run(*amp, x, block);
            EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); })) << channel;
            EXPECT_LT(EffectTest::peak(y), 20.0f) << channel;
        }
    }
}

// The lanes leave out of their rows only terms that every lane weighs at 0, on both channels, at any Gain
// and at the stages' rates.
TEST(RadleyRG100StageLanes, RowsLeaveOutOnlyTermsWeighedAtZero)
{
    using Lanes = RadleyRG100StageLanes;
    for (int channel : {0, 1})
        for (double gain : {0.0, 0.3, 1.0})
            for (double rate : {176400.0, 192000.0})
            {
                FetStage first, second;
                FetDiodeStage third;
                first.design(Networks::stage1(channel, gain), rate);
                second.design(Networks::stage2(channel, gain), rate);
                third.design(rate);
                const Lanes::Layout layout = Lanes::layoutOf(first, second, third);
                for (int r = 0; r < Lanes::rows; ++r)
                    for (int t = 0; t < Lanes::terms; ++t)
                        for (int lane = 0; lane < 4 && !Lanes::weighs(r, t); ++lane)
                            EXPECT_EQ(layout.weight[size_t(r)][size_t(t)][lane], 0.0f)
                                << channel << " " << gain << " " << rate << " row " << r << " term " << t;
            }
}

// The predicted solving plays what the reference iteration plays: within 0.1 dB in every third-octave band
// a listener hears and a difference 60 dB under the signal, over a phrase and a level sweep at full scale,
// on the clean channel, on CH2 with either diode pair at full Gain, at four times (44.1 kHz) and twice
// (96 kHz) the rate.
TEST(RadleyRG100Kernel, PredictedSolvingPlaysAsTheReference)
{
    const struct
    {
        float rate;
        int channel;
        bool pull;
    } cases[] = {{44100.0f, 0, false}, {44100.0f, 1, false}, {44100.0f, 1, true}, {96000.0f, 1, false}};
    SoundComparison::Comparison worst{-300.0, 0.0};
    for (const auto& c : cases)
    {
        const std::vector<float> x = SoundComparison::phraseAndSweep(c.rate, 1.0f);
        std::vector<float> y[2];
        for (const CircuitSolving solving : {CircuitSolving::reference, CircuitSolving::predicted})
        {
            auto amp = makeAmp(c.rate);
            amp->setChannel(float(c.channel));
            amp->setGainCH1(1.0f);
            amp->setGainCH2(1.0f);
            amp->setPull(c.pull ? 1.0f : 0.0f);
            amp->setSolving(solving);
            y[solving == CircuitSolving::predicted] = EffectTest::run(*amp, x, block);
        }
        const auto d = SoundComparison::compare(y[0], y[1], c.rate);
        EXPECT_LT(d.differenceDb, -60.0) << c.rate << " " << c.channel << " " << c.pull;
        EXPECT_LT(d.worstBandDb, 0.1) << c.rate << " " << c.channel << " " << c.pull;
        worst = {std::max(worst.differenceDb, d.differenceDb), std::max(worst.worstBandDb, d.worstBandDb)};
    }
    RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}

// Knobs moved while the amp plays (Gain on the playing channel, Pull, the channel itself) reach the
// predicted solving at once: it plays what the reference iteration plays, by the bounds above.
TEST(RadleyRG100Kernel, KnobMovesWhilePlayingReachThePredictedSolving)
{
    const std::vector<float> x = SoundComparison::phraseAndSweep(fs, 1.0f);
    const size_t part = x.size() / 5 / block * block;
    const std::array<void (*)(RadleyRG100Kernel&), 4> moves{
        [](RadleyRG100Kernel& a) { a.setGainCH2(0.3f); }, [](RadleyRG100Kernel& a) { a.setPull(1.0f); },
        [](RadleyRG100Kernel& a) { a.setChannel(0.0f); }, [](RadleyRG100Kernel& a) { a.setGainCH1(0.4f); }};
    std::vector<float> y[2];
    for (const CircuitSolving solving : {CircuitSolving::reference, CircuitSolving::predicted})
    {
        auto amp = makeAmp();
        amp->setChannel(1.0f);
        amp->setGainCH2(1.0f);
        amp->setSolving(solving);
        std::vector<float>& out = y[solving == CircuitSolving::predicted];
        out.resize(x.size());
        for (size_t pos = 0; pos < x.size(); pos += block)
        {
            if (pos % part == 0 && pos / part >= 1 && pos / part <= moves.size()) moves[pos / part - 1](*amp);
            const int n = int(std::min(x.size() - pos, size_t(block)));
            amp->process(x.data() + pos, out.data() + pos, n);
        }
    }
    const auto d = SoundComparison::compare(y[0], y[1], fs);
    EXPECT_LT(d.differenceDb, -60.0);
    EXPECT_LT(d.worstBandDb, 0.1);
}

// The solving switched while the amp plays (predicted, reference and back, each a fifth of the phrase) goes
// on from the stages' state as the other solving left it: it plays what the reference iteration plays
// throughout, by the bounds above.
TEST(RadleyRG100Kernel, SolvingSwitchedWhilePlayingGoesOnFromTheStagesState)
{
    const std::vector<float> x = SoundComparison::phraseAndSweep(fs, 1.0f);
    const size_t part = x.size() / 5 / block * block;
    std::vector<float> y[2];
    for (const bool switching : {false, true})
    {
        auto amp = makeAmp();
        amp->setChannel(1.0f);
        amp->setGainCH2(1.0f);
        std::vector<float>& out = y[switching];
        out.resize(x.size());
        for (size_t pos = 0; pos < x.size(); pos += block)
        {
            const bool predicted = switching && (pos / part) % 2 == 0;
            amp->setSolving(predicted ? CircuitSolving::predicted : CircuitSolving::reference);
            const int n = int(std::min(x.size() - pos, size_t(block)));
            amp->process(x.data() + pos, out.data() + pos, n);
        }
    }
    const auto d = SoundComparison::compare(y[0], y[1], fs);
    EXPECT_LT(d.differenceDb, -60.0);
    EXPECT_LT(d.worstBandDb, 0.1);
}
