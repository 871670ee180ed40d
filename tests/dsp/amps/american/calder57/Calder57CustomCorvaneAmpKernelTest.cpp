#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

// The kernel at the model's defaults, settled for a second of silence.
std::unique_ptr<Calder57CustomCorvaneAmpKernel> kernel(float rate = fs)
{
    auto k = std::make_unique<Calder57CustomCorvaneAmpKernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(rate);
    k->setMode(0.0f);
    k->setNormalVolume(0.2f / 11.0f);
    k->setBrightVolume(1.0f / 11.0f);
    k->setBass(6.9f / 11.0f);
    k->setTreble(9.4f / 11.0f);
    k->setPresence(9.0f / 11.0f);
    k->reset();
    return k;
}

std::vector<float> run(Calder57CustomCorvaneAmpKernel& k, std::vector<float> x)
{
    for (size_t at = 0; at < x.size(); at += block)
    {
        const int n = int(std::min<size_t>(block, x.size() - at));
        k.process(x.data() + at, x.data() + at, n);
    }
    return x;
}

// The level of a tone after a settling second.
double levelOf(Calder57CustomCorvaneAmpKernel& k, float hz, float amplitude)
{
    run(k, std::vector<float>(size_t(fs), 0.0f));
    const auto y = run(k, EffectTest::sine(hz, amplitude, int(fs / 2), fs));
    return amplitudeAt(y, hz, fs, y.size() / 2);
}

double db(double gain)
{
    return 20.0 * std::log10(gain);
}
} // namespace

// Each knob moves what it names, in its direction: the channel's volume its level, Bass the lows,
// Treble and Presence the highs; Mode 1 plays the Bright channel, other values the Normal one.
TEST(Calder57CustomCorvaneAmpKernel, EachKnobMovesItsPartOfTheSound)
{
    struct Case
    {
        const char* name;
        void (Calder57CustomCorvaneAmpKernel::*set)(float);
        float low, high;
        float mode;
        float hz;
        double minimumLiftDb;
    };
    const Case cases[] = {
        {"Normal Volume", &Calder57CustomCorvaneAmpKernel::setNormalVolume, 0.02f, 0.3f, 0.0f, 440.0f, 6.0},
        {"Bright Volume", &Calder57CustomCorvaneAmpKernel::setBrightVolume, 0.02f, 0.3f, 1.0f, 440.0f, 6.0},
        {"Bass", &Calder57CustomCorvaneAmpKernel::setBass, 0.1f, 0.9f, 0.0f, 100.0f, 3.0},
        {"Treble", &Calder57CustomCorvaneAmpKernel::setTreble, 0.1f, 0.9f, 0.0f, 4000.0f, 3.0},
        {"Presence", &Calder57CustomCorvaneAmpKernel::setPresence, 0.0f, 1.0f, 0.0f, 4000.0f, 1.0},
    };
    for (const Case& c : cases)
    {
        double level[2];
        for (int i = 0; i < 2; ++i)
        {
            auto k = kernel();
            k->setTreble(0.5f); // the Bass pot's reach narrows as the Treble pot opens
            k->setMode(c.mode);
            ((*k).*c.set)(i == 0 ? c.low : c.high);
            level[i] = levelOf(*k, c.hz, 0.01f);
        }
        EXPECT_GT(db(level[1] / level[0]), c.minimumLiftDb) << c.name;
    }
    // The Normal pot only loads the Bright channel's mixing node, and a Mode value other than 1 plays Normal.
    auto bright = kernel(), brightLoudNormal = kernel(), half = kernel();
    bright->setMode(1.0f);
    brightLoudNormal->setMode(1.0f);
    brightLoudNormal->setNormalVolume(0.5f);
    EXPECT_NEAR(db(levelOf(*bright, 440.0f, 0.01f)), db(levelOf(*brightLoudNormal, 440.0f, 0.01f)), 2.0);
    auto normal = kernel();
    half->setMode(0.5f);
    EXPECT_NEAR(db(levelOf(*half, 440.0f, 0.01f)), db(levelOf(*normal, 440.0f, 0.01f)), 0.01);
}

// A full-scale square and a DC step drive both halves far past their curves and clamps: the output
// stays finite and bounded, and silence afterwards brings the kernel back to a quiet rest.
TEST(Calder57CustomCorvaneAmpKernel, HardDriveStaysBoundedAndRecovers)
{
    struct Case
    {
        const char* name;
        float (*input)(size_t t);
    };
    const Case cases[] = {
        {"full-scale square", [](size_t t) { return (t / 120) % 2 == 0 ? 1.0f : -1.0f; }},
        {"DC step", [](size_t) { return 1.0f; }},
    };
    for (const Case& c : cases)
    {
        auto k = kernel();
        k->setNormalVolume(1.0f);
        k->setOversampling(true);
        std::vector<float> x(static_cast<size_t>(fs));
        for (size_t t = 0; t < x.size(); ++t)
            x[t] = c.input(t);
        for (float v : run(*k, x))
            ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 10.0f) << c.name;
        const auto after = run(*k, std::vector<float>(size_t(5 * fs), 0.0f));
        float tail = 0.0f;
        for (size_t t = after.size() - size_t(fs); t < after.size(); ++t)
            tail = std::max(tail, std::abs(after[t]));
        EXPECT_LT(tail, 1e-4f) << c.name;
    }
}
