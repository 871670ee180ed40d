#include "dsp/amps/bass-acoustic/acoustic360/Acoustic360Kernel.h"

#include "tests/dsp/amps/bass-acoustic/BassKernelTest.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Kernel = Acoustic360Kernel;
using namespace BassKernelTest;

// The panel's defaults as engine values (a display from 1 to 10 gives (d - 1) / 9).
void defaults(Kernel& k)
{
    k.setVolume(4.9f / 9.0f);
    k.setTreble(4.0f / 9.0f);
    k.setBass(4.0f / 9.0f);
    k.setRange(1.0f);
    k.setEffect(4.0f / 9.0f);
    k.setFuzzGain(4.0f / 9.0f);
    k.setFuzzAttack(0.8f / 9.0f);
}

KernelSetup<Kernel> with(KernelSetup<Kernel> more) { return after<Kernel>(defaults, std::move(more)); }

double db(const ContinuousSystem<4>& s, double hz) { return EffectTest::decibels(magnitude(s, hz)); }

// A network's response at hz after a setup, in dB.
double networkDb(const KernelSetup<Kernel>& setup, ContinuousSystem<4> (Kernel::*system)() const, double hz)
{
    return db((*make<Kernel>(with(setup)).*system)(), hz);
}

struct CurvePoint
{
    int stage;
    float x, y;
};
} // namespace

// The three stage curves through their known points (a float table holds about six digits), their gains at
// rest, their end slopes beyond their ranges, and their extremes where the fold-back turns.
TEST(Acoustic360Kernel, StageCurvesPassTheirKnownPoints)
{
    const CurvePoint points[] = {
        {0, -1.2f, 13.465880f}, {0, -1, 13.0864f},       {0, -0.5f, 6.93574f},   {0, -0.2f, 2.79383f},
        {0, 0, 0},              {0, 0.2f, -2.80623f},    {0, 0.5f, -7.02227f},   {0, 1, -9.37199f},
        {0, 1.2f, -9.191404f},  {1, -4, 17.503880f},     {1, -2.5f, 13.779471f}, {1, -1, 5.540969f},
        {1, -0.5f, 2.7719f},    {1, 0, 0},               {1, 0.5f, -2.7726240f}, {1, 1, -3.01219f},
        {1, 2, -2.0621631f},    {2, -7, 11.843620f},     {2, -4.5f, 9.385395f},  {2, -2, 4.1834798f},
        {2, -1, 2.09236f},      {2, 0, 0},               {2, 0.5f, -1.0462990f}, {2, 2, -4.1835518f},
        {2, 3, -4.3375568f},
    };
    const auto k = make<Kernel>(defaults);
    for (const CurvePoint& p : points)
        EXPECT_NEAR(k->stages()[size_t(p.stage)].table.lookup(p.x), p.y, 2e-6f * std::max(1.0f, std::fabs(p.y)))
            << "stage " << p.stage << " at " << p.x;
    // The extremes, which may fall between two points of the grid: the largest (or smallest) value within a
    // step of them.
    const CurvePoint extremes[] = {
        {0, 0.71f, -9.587082f}, {1, -3.41f, 17.51198f}, {1, 0.62f, -3.308980f}, {2, -5.93f, 11.848490f},
        {2, 2.36f, -4.879694f}};
    for (const CurvePoint& p : extremes)
    {
        const auto& t = k->stages()[size_t(p.stage)].table;
        const float step = (t.xMax - t.xMin) / float(t.count - 1);
        float best = t.lookup(p.x);
        for (float d = -step; d <= step; d += step / 8.0f)
            best = p.y > 0.0f ? std::max(best, t.lookup(p.x + d)) : std::min(best, t.lookup(p.x + d));
        EXPECT_NEAR(best, p.y, 2e-6f * std::fabs(p.y)) << "stage " << p.stage << " at " << p.x;
    }

    struct Shape
    {
        const StoredCurve& curve;
        float gain, extremeAt;
    };
    const Shape shapes[] = {{Kernel::stage1Curve, -14.0f, 0.71f},
                            {Kernel::stage2Curve, -5.55f, 0.62f},
                            {Kernel::stage3Curve, -2.09f, 2.36f}};
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& t = k->stages()[i].table;
        const Shape& s = shapes[i];
        const float h = (s.curve.xMax - s.curve.xMin) / float(s.curve.count - 1);
        EXPECT_NEAR((t.lookup(h) - t.lookup(-h)) / (2.0f * h), s.gain, 0.01f * std::fabs(s.gain)) << i;
        EXPECT_NEAR(t.lookup(s.curve.xMax + 1.0f) - t.lookup(s.curve.xMax), s.curve.slopeAbove, 1e-4f) << i;
        EXPECT_NEAR(t.lookup(s.curve.xMin) - t.lookup(s.curve.xMin - 1.0f), s.curve.slopeBelow, 1e-4f) << i;
        // The fold-back: the lowest output at its minimum, the curve rising on both sides of it.
        EXPECT_LT(t.lookup(s.extremeAt), t.lookup(s.extremeAt - 0.05f)) << i;
        EXPECT_LT(t.lookup(s.extremeAt), t.lookup(s.extremeAt + 0.05f)) << i;
    }
}

// The edge cases of the controls: Range truncates to its position, the first position's capacitance is
// 1000 F; the Effect taper runs 0, 0.5, 1; Bass is held inside [0.001, 0.999] of its tapered range, Treble
// is not held.
TEST(Acoustic360Kernel, ControlEdges)
{
    struct RangeCase
    {
        float x;
        int position;
    };
    for (const RangeCase c : {RangeCase{1.0f, 0}, {1.99f, 0}, {2.9f, 1}, {3.0f, 2}, {4.5f, 3}, {5.0f, 4}})
        EXPECT_EQ(make<Kernel>(with([&](Kernel& k) { k.setRange(c.x); }))->rangePosition(), c.position) << c.x;
    const auto first = make<Kernel>(with([](Kernel& k) { k.setRange(1.0f); }))->rangeSystem();
    EXPECT_DOUBLE_EQ(first.a[2][3], 0.001);
    const auto last = make<Kernel>(with([](Kernel& k) { k.setRange(5.0f); }))->rangeSystem();
    EXPECT_DOUBLE_EQ(last.a[2][3], 1.0 / 2.7e-8);

    EXPECT_NEAR(Kernel::effectTaper(0.0), 0.0, 1e-6);
    EXPECT_NEAR(Kernel::effectTaper(0.5), 0.5, 1e-9);
    EXPECT_NEAR(Kernel::effectTaper(1.0), 1.0, 1e-6);
    EXPECT_GE(Kernel::effectTaper(0.0), 0.0);
    EXPECT_LE(Kernel::effectTaper(1.0), 1.0);

    const auto tone = [](float bass, float treble)
    {
        return make<Kernel>(with(
                                [=](Kernel& k)
                                {
                                    k.setBass(bass);
                                    k.setTreble(treble);
                                }))
            ->toneSystem();
    };
    const float heldLow = float(std::pow(0.001, 1.0 / 3.3219281)), heldHigh = float(std::pow(0.999, 1.0 / 3.3219281));
    for (double hz : {40.0, 400.0, 4000.0})
    {
        EXPECT_NEAR(db(tone(0.0f, 0.5f), hz), db(tone(heldLow, 0.5f), hz), 1e-3) << hz;
        EXPECT_NEAR(db(tone(1.0f, 0.5f), hz), db(tone(heldHigh, 0.5f), hz), 1e-3) << hz;
    }
    EXPECT_GT(std::fabs(db(tone(0.5f, 0.0f), 4000.0) - db(tone(0.5f, 0.01f), 4000.0)), 0.0);
}

// Each control moves the band it names by more than a user hears plainly (6 dB) and leaves the far end
// within 1 dB: Bass the low B, Treble 4 kHz, Bright the top at a low Volume (not at full Volume, where the
// pot's top is at the input).
TEST(Acoustic360Kernel, ToneControlsMoveTheirBands)
{
    struct Case
    {
        const char* name;
        KernelSetup<Kernel> from, to;
        ContinuousSystem<4> (Kernel::*system)() const;
        double movedHz, stillHz;
    };
    const Case cases[] = {
        {"bass", [](Kernel& k) { k.setBass(0.0f); }, [](Kernel& k) { k.setBass(1.0f); }, &Kernel::toneSystem,
         lowB, 4000.0},
        {"treble", [](Kernel& k) { k.setTreble(0.0f); }, [](Kernel& k) { k.setTreble(1.0f); },
         &Kernel::toneSystem, 4000.0, lowB},
        {"bright at volume 3.7",
         [](Kernel& k) { k.setVolume(0.3f); },
         [](Kernel& k)
         {
             k.setVolume(0.3f);
             k.setBright(1.0f);
         },
         &Kernel::volumeSystem, 4000.0, 60.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_GT(networkDb(c.to, c.system, c.movedHz) - networkDb(c.from, c.system, c.movedHz), 6.0) << c.name;
        EXPECT_NEAR(networkDb(c.to, c.system, c.stillHz), networkDb(c.from, c.system, c.stillHz), 1.0) << c.name;
    }
    const auto full = [](float bright)
    {
        return [bright](Kernel& k)
        {
            k.setVolume(1.0f);
            k.setBright(bright);
        };
    };
    EXPECT_NEAR(networkDb(full(1), &Kernel::volumeSystem, 4000.0), networkDb(full(0), &Kernel::volumeSystem, 4000.0),
                1.0);
}

// Effect lifts the band the Range selects (at 1) or cuts it (at 0) from its flat middle, by more than 6 dB,
// and the band climbs with each Range position.
TEST(Acoustic360Kernel, EffectLiftsOrCutsTheRangeBand)
{
    double previous = 0.0;
    for (float position = 1.0f; position <= 5.0f; position += 1.0f)
    {
        const auto at = [position](float effect)
        {
            return make<Kernel>(with(
                                    [=](Kernel& k)
                                    {
                                        k.setRange(position);
                                        k.setEffect(effect);
                                    }))
                ->rangeSystem();
        };
        const auto lifted = at(1.0f), flat = at(0.5f), cut = at(0.0f);
        double band = 20.0, best = -1e9;
        for (double hz = 20.0; hz < 5000.0; hz *= 1.02)
            if (db(lifted, hz) > best)
            {
                best = db(lifted, hz);
                band = hz;
            }
        EXPECT_GT(band, previous * 1.3) << position;
        EXPECT_GT(db(lifted, band) - db(flat, band), 6.0) << position;
        EXPECT_LT(db(cut, band) - db(flat, band), -6.0) << position;
        previous = band;
    }
}

// A quiet tone through the whole kernel is the product of the three networks' responses, the stages'
// gains at rest (14, 5.55, 2.09), the subsonic filter's passband (0.8574) and the fixed levels, within half a
// dB, at settings across the controls. This ties the chain's order and levels to the circuit.
TEST(Acoustic360Kernel, QuietToneFollowsTheNetworks)
{
    const double levels = EffectTest::decibels(14.0 * 5.55 * 2.09 * 0.8574) - 30.724154 - 26.172426 +
                          15.931035 - 3.413789;
    const KernelSetup<Kernel> settings[] = {
        [](Kernel&) {},
        [](Kernel& k)
        {
            k.setVolume(0.2f);
            k.setBright(1.0f);
        },
        [](Kernel& k)
        {
            k.setBass(1.0f);
            k.setTreble(0.0f);
        },
        [](Kernel& k)
        {
            k.setRange(4.0f);
            k.setEffect(1.0f);
        },
    };
    for (size_t i = 0; i < std::size(settings); ++i)
    {
        const auto setup = with(settings[i]);
        const auto k = make<Kernel>(setup);
        for (float hz : {100.0f, 400.0f, 2000.0f})
        {
            const double expected = db(k->volumeSystem(), hz) + db(k->toneSystem(), hz) +
                                    db(k->rangeSystem(), hz) + levels;
            const double heard = EffectTest::decibels(levelAt<Kernel>(setup, hz, 1e-3f) / 1e-3);
            EXPECT_NEAR(heard, expected, 0.5) << "setting " << i << " at " << hz;
        }
    }
}

// The fuzz's clean Attack path (it carries most of the level) from its continuous response: a zero at DC
// over the filters' shared third-order denominator.
double fuzzAttackDb(double hz, double a)
{
    const std::complex<double> s(0.0, 2.0 * std::numbers::pi * hz);
    const double k = 0.0045204563;
    const auto num = s * (k * (2915.70657 - 2792.822386 * a)) + s * s * (k * (3.16080744 - 3.034067117 * a)) +
                     s * s * s * (k * (0.0003527770121 - 0.0003429700403 * a));
    const auto den = (182724.4395 - 89395.51835 * a) + s * (247.8408588 - 51.86427493 * a - 44.69775917 * a * a) +
                     s * s * (0.0759876248 + 0.03807593479 * a - 0.04855876336 * a * a) +
                     s * s * s * (5.997583796e-6 + 5.472721672e-6 * a - 5.4890681e-6 * a * a);
    return EffectTest::decibels(std::abs(num / den));
}

// Volume drives the stages harder as it rises. With the fuzz off and on, oversampled or not, a loud low B
// carries no DC, keeps its swing inside the power clip's (-2 dB full scale, then the output level; the
// output high-pass's droop over a half period of the low B lifts a clipped swing by up to 1.25 times, the
// half-band decimator's ringing by up to 9 % more) and loses no more of its fundamental against its octave
// than the networks on its path cause (within 3 dB).
TEST(Acoustic360Kernel, VolumeDrivesAndTheLowBHolds)
{
    EXPECT_TRUE(harmonicsRise<Kernel>(
        [](Kernel& k, float v)
        {
            defaults(k);
            k.setVolume(v);
        },
        {0.2f, 0.6f, 1.0f}));
    const double ceiling = std::pow(10.0, -2.0 / 20.0) * std::pow(10.0, -3.413789 / 20.0);
    const double droop = 2.0 / (1.0 + std::exp(-2.0 * std::numbers::pi * 5.0 / (2.0 * lowB)));
    for (bool fuzz : {false, true})
        for (bool oversampled : {false, true})
        {
            const auto setup = with(
                [=](Kernel& k)
                {
                    k.setVolume(1.0f);
                    k.setFuzz(fuzz ? 1.0f : 0.0f);
                    k.setOversampling(oversampled);
                });
            const auto x = EffectTest::sine(lowB, 2.0f * diPeak, int(2 * fs), fs);
            const auto y = render<Kernel>(setup, x);
            const auto [low, high] = std::minmax_element(y.begin() + long(y.size() / 2), y.end());
            EXPECT_LE(*high - *low, 2.0 * ceiling * droop * (oversampled ? 1.09 : 1.0)) << fuzz << oversampled;
            EXPECT_LT(dcOverLastLowBs(y), 0.01) << fuzz << oversampled;

            const auto k = make<Kernel>(setup);
            double networks = 0.0;
            for (auto system : {&Kernel::volumeSystem, &Kernel::toneSystem, &Kernel::rangeSystem})
                networks += db((*k.*system)(), lowB) - db((*k.*system)(), 2.0 * lowB);
            if (fuzz) networks += fuzzAttackDb(lowB, 0.8 / 9.0) - fuzzAttackDb(2.0 * lowB, 0.8 / 9.0);
            EXPECT_GT(lowBAgainstItsOctaveDb<Kernel>(setup), networks - 3.0) << fuzz << oversampled;
        }
}
