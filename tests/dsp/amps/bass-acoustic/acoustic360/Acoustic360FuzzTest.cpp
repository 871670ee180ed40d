#include "dsp/amps/bass-acoustic/acoustic360/Acoustic360Fuzz.h"

#include "tests/dsp/amps/bass-acoustic/BassKernelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Fuzz = Acoustic360Fuzz;
using namespace BassKernelTest;

std::unique_ptr<Fuzz> make(float gain, float attack, float rate = fs)
{
    auto f = std::make_unique<Fuzz>();
    f->prepare();
    f->setSampleRate(rate);
    f->setMaxBlockSize(block);
    f->setGain(gain);
    f->setAttack(attack);
    f->reset();
    return f;
}

std::vector<float> run(Fuzz& f, const std::vector<float>& x, bool oversampled = false)
{
    std::vector<float> y(x.size());
    for (size_t at = 0; at < x.size(); at += block)
    {
        const int n = int(std::min<size_t>(block, x.size() - at));
        f.process(x.data() + at, y.data() + at, n, oversampled);
    }
    return y;
}

// The level the kernel hands the section: a DI after the head's input gain.
std::vector<float> headInput(float hz, float amplitude, int frames)
{
    return EffectTest::sine(hz, amplitude * 0.029093256f, frames, fs);
}

struct Point
{
    double x, y;
};

// Where a uniform table of `count` points over [lo, hi] stores x.
size_t pointIndex(double x, double lo, double hi, int count)
{
    return size_t(std::floor((x - lo) / (hi - lo) * double(count - 1) + 1e-6));
}
} // namespace

// The two curves and the junction's current through their known points (float tables: about six digits),
// their gains at rest, and the junction's points kept unsheared whatever the rates it was designed at.
TEST(Acoustic360Fuzz, CurvesAndJunctionPassTheirKnownPoints)
{
    const auto f = make(0.5f, 0.5f);
    const Point first[] = {{-0.25, 15.49744},  {-0.1, 15.05139},  {-0.05, 12.53793}, {-0.025, 8.344937},
                           {-0.01, 3.915268},  {0, 0},            {0.01, -3.343736}, {0.02, -3.379407},
                           {0.05, -3.398592}};
    for (const Point& p : first)
        EXPECT_NEAR(f->firstTable().lookup(float(p.x)), p.y, 2e-6 * std::max(1.0, std::fabs(p.y))) << p.x;
    const Point second[] = {{0.031828, 11.06787},  {0.181828, 10.82525},  {0.231828, 9.309855},
                            {0.256828, 6.546555},  {0.271828, 3.26614},   {0.281828, 0},
                            {0.291828, -4.38954},  {0.301828, -5.690067}, {0.331828, -5.718809}};
    for (const Point& p : second)
        EXPECT_NEAR(f->secondTable().lookup(float(p.x)), p.y, 2e-6 * std::max(1.0, std::fabs(p.y))) << p.x;
    const float h = 1e-4f;
    EXPECT_NEAR((f->firstTable().lookup(h) - f->firstTable().lookup(-h)) / (2 * h), -429.0f, 4.29f);
    EXPECT_NEAR((f->secondTable().lookup(0.281828f + h) - f->secondTable().lookup(0.281828f - h)) / (2 * h), -379.0f,
                3.79f);
    // Flat below about -0.2 V: within a hundredth of the cut-off level.
    EXPECT_NEAR(f->firstTable().lookup(-0.2f), 15.49744f, 0.15f);
    EXPECT_EQ(f->firstTable().lookup(-1.0f), f->firstTable().lookup(-0.25f));

    const Point current[] = {{0.031828, -1.675378e-05}, {0.25, -1.048894e-05}, {0.281728, 0},
                             {0.3, 1.542279e-05},       {0.32, 5.984105e-05},  {0.34, 1.538013e-04},
                             {0.36, 3.524324e-04},      {0.381828, 8.232912e-04}};
    const auto check = [&](const Fuzz& fuzz, float rate)
    {
        const auto& t = fuzz.junctionTable();
        ASSERT_EQ(t.count, 3501);
        for (const Point& p : current)
        {
            // The stored (unsheared) points, read straight between the two around p.x: the exponential bends
            // away from that line by about 2e-6 of its value within one step.
            const size_t i = pointIndex(p.x, 0.031828, 0.381828, 3501);
            const auto& e = t.entries[std::min(i, size_t(t.count) - 2)];
            const auto& next = (&e)[1];
            const double y = e.y + (p.x - e.x0) * (next.y - e.y) / (next.x0 - e.x0);
            EXPECT_NEAR(y, p.y, 1e-5 * std::fabs(p.y) + 1e-11) << p.x;
        }
        for (int i = 1; i < t.count; ++i)
        {
            ASSERT_GT(t.entries[i].y, t.entries[i - 1].y) << i;
            // Sheared by the port's resistance at this rate: x = x0 - R y with R = -(1e6 / 2 fs) - 106.72414.
            ASSERT_NEAR(t.entries[i].x, t.entries[i].x0 + (1e6 / (2.0 * rate) + 106.72414) * t.entries[i].y, 1e-6)
                << rate;
        }
    };
    check(*f, fs);
    for (float rate : {96000.0f, 44100.0f, fs})
        f->setSampleRate(rate);
    check(*f, fs);
    auto g = make(0.5f, 0.5f, 96000.0f);
    check(*g, 96000.0f);
}

// Fuzz Attack's compensation: +6 dB at its middle, none at its ends; Fuzz Gain at 0 mutes the whole section,
// the clean path too.
TEST(Acoustic360Fuzz, AttackCompensationAndGainAtZero)
{
    struct Case
    {
        float attack, compensation;
    };
    for (const Case c : {Case{0.0f, 1.0f}, {0.5f, 1.9952623f}, {1.0f, 1.0f}, {0.25f, 1.4125375f}})
        EXPECT_NEAR(make(0.5f, c.attack)->attackCompensation(), c.compensation, 1e-6f) << c.attack;

    const auto f = make(0.0f, 0.5f);
    const auto y = run(*f, headInput(110.0f, 1.0f, int(fs / 4)));
    EXPECT_EQ(EffectTest::peak(y), 0.0f);
}

// After reset the capacitor sits at the junction's idle charge: the junction puts out
// 0.97323649 * 0.28182799 - 0.00071269 = 0.27357 with nothing in; in silence the charge settles where the
// current table crosses zero (0.281728 V, 0.1 mV below), and the fuzz filter's zero at DC takes the constant
// out: silence in settles to silence.
TEST(Acoustic360Fuzz, RestsAtTheZeroCurrentPoint)
{
    const auto f = make(1.0f, 0.5f);
    EXPECT_NEAR(f->idleJunctionOutput(), 0.97323649f * 0.28182799f - 0.00071269280f, 1e-6f);
    EXPECT_NEAR(f->idleJunctionOutput(), 0.27357f, 1e-5f);
    const auto y = run(*f, std::vector<float>(size_t(2 * fs), 0.0f));
    EXPECT_NEAR(f->idleJunctionOutput(), 0.97323649f * 0.281728f - 0.00071269280f, 1e-5f);
    EXPECT_LT(EffectTest::peak(y, y.size() / 2), 1e-5f);
}

// The fuzz squares a bass note up: far more harmonics than the note has, oversampled or not, and the
// charge the junction builds on the peaks leaks away once the note stops.
TEST(Acoustic360Fuzz, FuzzesANoteAndRecovers)
{
    for (bool oversampled : {false, true})
    {
        const auto f = make(0.5f, 0.2f);
        const auto y = run(*f, headInput(110.0f, diPeak, int(fs / 2)), oversampled);
        EXPECT_GT(EffectTest::harmonicRatio(y, 110.0f, fs, y.size() / 2), 0.3) << oversampled;
        EXPECT_GT(EffectTest::rms(y, y.size() / 2), 1e-3) << oversampled;
        run(*f, std::vector<float>(size_t(2 * fs), 0.0f), oversampled);
        EXPECT_NEAR(f->idleJunctionOutput(), 0.27357f, 0.01f) << oversampled;
    }
}
