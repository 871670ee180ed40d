#include "dsp/amps/british-chime/xj30/XJTripleAC30SidesKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using QN::ZRB::FX::VN3::XJTripleAC30SidesKernel;

namespace
{
constexpr float fs = 44100.0f;
constexpr int block = 64;

struct Sides
{
    std::vector<float> left, right;
};

std::unique_ptr<XJTripleAC30SidesKernel> makeSides(float effect)
{
    auto k = std::make_unique<XJTripleAC30SidesKernel>();
    k->prepare();
    k->setSampleRate(fs);
    k->setMaxBlockSize(block);
    k->reset();
    k->setEffect(effect);
    return k;
}

Sides run(XJTripleAC30SidesKernel& k, const std::vector<float>& x)
{
    Sides out{std::vector<float>(x.size()), std::vector<float>(x.size())};
    for (size_t at = 0; at < x.size(); at += block)
    {
        const int n = int(std::min<size_t>(block, x.size() - at));
        k.processStereo(x.data() + at, out.left.data() + at, out.right.data() + at, n);
    }
    return out;
}

std::vector<float> impulse(size_t length)
{
    std::vector<float> x(length, 0.0f);
    x[0] = 1.0f;
    return x;
}

double sum(const std::vector<float>& x, size_t from, size_t to)
{
    double s = 0.0;
    for (size_t i = from; i < to; ++i)
        s += x[i];
    return s;
}
} // namespace

// With the effect off both sides are the input exactly, whatever "Sides" is; with "Sides" at 0 every
// effect leaves the dry input on both sides.
TEST(XJTripleAC30SidesKernel, DryWhenOffOrWithoutSides)
{
    const std::vector<float> x = EffectTest::sine(330.0f, 0.7f, 8000, fs);
    struct Case
    {
        float effect, sides;
    };
    for (const Case c : {Case{0, 1}, Case{0, 0.3f}, Case{1, 0}, Case{2, 0}})
    {
        auto k = makeSides(c.effect);
        k->setTime(50.0f);
        k->setSides(c.sides);
        const Sides y = run(*k, x);
        EXPECT_EQ(y.left, x) << c.effect << " " << c.sides;
        EXPECT_EQ(y.right, x) << c.effect << " " << c.sides;
    }
}

// Without feedback each side repeats once: the left at the time, the right at twice it, each through
// the unit-gain low-pass at the delay level times the sides level, and nothing before or after.
TEST(XJTripleAC30SidesKernel, EchoRepeatsOnceOnEachSide)
{
    auto k = makeSides(2);
    k->setTime(500.0f);
    k->setDelayLevel(0.8f);
    const size_t t = 22050, length = 3 * t;
    const Sides y = run(*k, impulse(length));
    EXPECT_EQ(k->tapDelay(), int(t));
    EXPECT_EQ(k->rightDelay(), int(2 * t));
    for (const auto& [side, at] : {std::pair{&y.left, t}, std::pair{&y.right, 2 * t}})
    {
        EXPECT_EQ((*side)[0], 1.0f);
        EXPECT_EQ(sum(*side, 1, at), 0.0);
        EXPECT_NEAR(sum(*side, at, at + 200), 0.8, 1e-3); // the low-pass settles within 200 samples
        EXPECT_NEAR(sum(*side, at + 200, length), 0.0, 1e-4);
    }
}

// With full feedback and a loud input the loop is held to 4 before the level gains.
TEST(XJTripleAC30SidesKernel, EchoLoopIsBounded)
{
    auto k = makeSides(2);
    k->setTime(20.0f);
    k->setFeedback(1.0f);
    k->setDelayLevel(1.0f);
    std::vector<float> x(20000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (i / 100) % 2 ? 50.0f : -50.0f;
    const Sides y = run(*k, x);
    float most = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
        most = std::max(most, std::abs(y.right[i] - x[i]));
    EXPECT_LE(most, 4.0f);
    EXPECT_GT(most, 3.9f);
}

// "Sides" at 0.5 plays the effect at 0.1 (-20 dB) of its level at 10.
TEST(XJTripleAC30SidesKernel, SidesKnobFollowsItsLaw)
{
    const std::vector<float> x = EffectTest::sine(330.0f, 0.5f, 20000, fs);
    std::vector<double> wet;
    for (float sides : {1.0f, 0.5f})
    {
        auto k = makeSides(1);
        k->setSides(sides);
        Sides y = run(*k, x);
        for (size_t i = 0; i < x.size(); ++i)
            y.left[i] -= x[i];
        wet.push_back(EffectTest::rms(y.left, 1000));
    }
    EXPECT_NEAR(wet[1] / wet[0], 0.1, 1e-3);
}

// The chorus sweeps the two sides in opposite phase: both carry the effect, and they differ.
TEST(XJTripleAC30SidesKernel, ChorusSidesDiffer)
{
    auto k = makeSides(1);
    k->setChorusLevel(1.0f);
    const std::vector<float> x = EffectTest::sine(440.0f, 0.5f, int(fs), fs);
    const Sides y = run(*k, x);
    std::vector<float> difference(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        difference[i] = y.left[i] - y.right[i];
    EXPECT_GT(EffectTest::rms(y.left, 2000), 0.3);
    EXPECT_GT(EffectTest::rms(y.right, 2000), 0.3);
    EXPECT_GT(EffectTest::rms(difference, 2000), 0.02);
}

// Synced: at 120 BPM an eighth note gives 11025 samples on the tap line and 22050 on both echo lines,
// and the chorus runs at its fastest synced speed (the 4 Hz of the note is above 3.003 Hz). Before any
// tempo, everything is at 0; a note longer than a line's room is held to the room.
TEST(XJTripleAC30SidesKernel, TempoSync)
{
    struct Case
    {
        int division, type;
        float bpm;
        int tap, echo, right;
        float speed;
    };
    const Case cases[] = {
        {2, 0, 120.0f, 11025, 22050, 22050, 1.0015016f},
        {2, 0, 0.0f, 0, 0, 0, 0.0f},
        {4, 1, 60.0f, 44100, 88200, 88200, 0.0f},        // a dotted half at 60 BPM lasts 3 s
        {3, 0, 80.0f, 33075, 66150, 66150, 0.16666667f}, // 750 ms: (1000/750 - 1) / 2
    };
    for (const Case& c : cases)
    {
        auto k = makeSides(2);
        k->setBpmSync(1.0f);
        k->setDelayTempo(c.division, c.type, c.bpm);
        k->setChorusTempo(c.division, c.type, c.bpm);
        EXPECT_EQ(k->tapDelay(), c.tap) << c.bpm;
        EXPECT_EQ(k->echoDelay(), c.echo) << c.bpm;
        EXPECT_EQ(k->rightDelay(), c.right) << c.bpm;
        EXPECT_NEAR(k->chorusSpeed(), c.speed, 1e-5f) << c.bpm;
    }
}

// Changing the effect starts it from silence: no chorus memory reaches the echo.
TEST(XJTripleAC30SidesKernel, EffectChangeClears)
{
    auto k = makeSides(2);
    k->setTime(10.0f);
    k->setFeedback(0.9f);
    run(*k, EffectTest::sine(440.0f, 0.5f, 4000, fs));
    k->setEffect(1);
    k->setEffect(2);
    const Sides y = run(*k, std::vector<float>(4000, 0.0f));
    EXPECT_EQ(EffectTest::rms(y.left), 0.0);
    EXPECT_EQ(EffectTest::rms(y.right), 0.0);
}
