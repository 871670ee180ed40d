#include "dsp/amps/high-gain/boston/Boston100Kernel.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<Boston100Kernel> makeAmp(int mode, bool chorus = false, bool echo = false, float rate = fs)
{
    auto amp = std::make_unique<Boston100Kernel>();
    amp->prepare({.sampleRate = rate, .maximumBlockSize = block, .oversampling = true, .fullQuality = true});
    amp->setInputGain(1.0f);
    amp->setOutputGain(0.0f);
    amp->setMode(float(mode));
    amp->setChorus(chorus ? 1.0f : 0.0f);
    amp->setEcho(echo ? 1.0f : 0.0f);
    return amp;
}

std::vector<float> render(Boston100Kernel& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

double db(double v)
{
    return 20.0 * std::log10(v);
}

// With the diode current held at 0 the clipper's network is the stated band-pass, to 0.05 dB.
TEST(Boston100Kernel, ClipperNetworkIsTheStatedBandPass)
{
    auto amp = makeAmp(0);
    const StateSpaceFilter3dPort& c = amp->clipperCircuit();
    ContinuousSystem<3> s;
    for (size_t r = 0; r < 3; ++r)
    {
        s.a[r] = c.A[r];
        s.b[r] = c.B[r];
        s.c[r] = c.Cp[r];
    }
    s.d = c.Dp;
    const std::pair<double, double> rows[] = {{50, 9.9}, {100, 15.7}, {300, 23.1}, {1000, 23.0}, {3000, 13.7}, {10000, -3.6}};
    for (const auto& [hz, gain] : rows)
        EXPECT_NEAR(db(magnitude(s, hz)), gain, 0.05) << hz;
}

// The clipper steps as its equations state, taken in double: w = Ad x + Bd (u + u prev) + Ed p prev, the
// port's current p read from the element at the open port voltage Cp w + Dp u, x = w + Ed p and
// y = Co x + Do u + Eo p. A chirp that drives the diodes from nothing to hard conduction, in blocks of
// several sizes, plays within -60 dB of it.
TEST(Boston100Kernel, ClipperPlaysAsItsEquationsInDouble)
{
    auto amp = makeAmp(0);
    const QN::ZRB::TK::BreakpointTable& element = amp->clipperDiodeTable();
    std::vector<float> x(9600);
    for (size_t t = 0; t < x.size(); ++t)
        x[t] =
            float(2.0 * double(t) / double(x.size()) * std::sin(0.02 * double(t) + 2.0e-6 * double(t * t)));
    StateSpaceFilter3dPort reference = amp->clipperCircuit();
    reference.clearState();
    std::vector<double> expected(x.size());
    std::array<double, 3> state{};
    double up = 0.0, pp = 0.0;
    for (size_t t = 0; t < x.size(); ++t)
    {
        const double u = x[t];
        std::array<double, 3> w{};
        double open = reference.Dp * u;
        for (size_t r = 0; r < 3; ++r)
        {
            for (size_t c = 0; c < 3; ++c)
                w[r] += reference.Ad[r][c] * state[c];
            w[r] += reference.Bd[r] * (u + up) + reference.Ed[r] * pp;
            open += reference.Cp[r] * w[r];
        }
        const double p = element.lookup(float(open));
        double y = reference.Do * u + reference.Eo * p;
        for (size_t r = 0; r < 3; ++r)
        {
            state[r] = w[r] + reference.Ed[r] * p;
            y += reference.Co[r] * state[r];
        }
        up = u;
        pp = p;
        expected[t] = y;
    }
    for (const int split : {1, 7, 64, 333})
    {
        StateSpaceFilter3dPort clipper = amp->clipperCircuit();
        clipper.clearState();
        std::vector<float> y = x;
        for (size_t at = 0; at < y.size(); at += size_t(split))
            clipper.process(y.data() + at, int(std::min(size_t(split), y.size() - at)), element);
        double error = 0.0, level = 0.0;
        for (size_t t = 0; t < y.size(); ++t)
        {
            error += (double(y[t]) - expected[t]) * (double(y[t]) - expected[t]);
            level += expected[t] * expected[t];
        }
        EXPECT_LT(10.0 * std::log10(error / level), -60.0) << "blocks of " << split;
    }
}

// The compressor's gain passes its stated points in each curve and holds beyond both ends, to 0.01 dB.
TEST(Boston100Kernel, CompressorGainFollowsItsCurves)
{
    const float levels[] = {-30, -25, -20, -15, -10, -5, 0, 10};
    const float modes[] = {0, -0.6f, -2.23f, -7.4f, -10.2f, -14.8f, -20, -30.7f};
    const float cln2[] = {0, -2.2f, -5.7f, -10.4f, -14.5f, -18.7f, -21.5f, -30.7f};
    for (const int mode : {0, 1, 2, 3})
    {
        auto amp = makeAmp(mode);
        const float* curve = mode == 3 ? cln2 : modes;
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(db(amp->compressorGain(levels[i])), curve[i], 0.01) << mode << " at " << levels[i];
        EXPECT_NEAR(db(amp->compressorGain(-60.0f)), 0.0, 0.01) << mode;
        EXPECT_NEAR(db(amp->compressorGain(40.0f)), -30.7, 0.01) << mode;
        // Halfway between two points the gain is linear in amplitude, not in dB.
        EXPECT_NEAR(amp->compressorGain(-22.5f), 0.5f * (amp->compressorGain(-25.0f) + amp->compressorGain(-20.0f)), 1e-6f);
    }
}

// The setters store what they name and leave the setting alone for values outside their lists.
TEST(Boston100Kernel, SettersKeepTheirValueOutsideTheirLists)
{
    Boston100Kernel amp;
    amp.setInputGain(0.0f);
    EXPECT_EQ(amp.inputLevelDb(), -8.0f);
    amp.setInputGain(1.0f);
    EXPECT_EQ(amp.inputLevelDb(), 8.0f);
    const std::pair<float, float> outputs[] = {{1, -5}, {2, -10}, {3, -10}, {-1, -10}, {0, 0}};
    for (const auto& [index, level] : outputs)
    {
        amp.setOutputGain(index);
        EXPECT_EQ(amp.outputLevelDb(), level) << index;
    }
    const std::pair<float, int> modes[] = {{2, 2}, {4, 2}, {-1, 2}, {3, 3}, {0, 0}};
    for (const auto& [index, mode] : modes)
    {
        amp.setMode(index);
        EXPECT_EQ(amp.currentMode(), mode) << index;
    }
}

// The compressor reads the level before the input gain: in the clean CLN2 voicing the input gain moves
// the output by exactly its 16 dB.
TEST(Boston100Kernel, InputGainMovesTheOutputPastTheCompressor)
{
    const auto x = sine(1000.0f, 0.1f, int(fs), fs);
    const auto levelAt = [&](float gain)
    {
        auto amp = makeAmp(3);
        amp->setInputGain(gain);
        return amplitudeAt(render(*amp, x), 1000.0f, fs, x.size() / 2);
    };
    EXPECT_NEAR(db(levelAt(1.0f) / levelAt(0.0f)), 16.0, 0.1);
}

// The clipper's drive orders the voicings: DIST distorts more than EDGE, EDGE more than the clean ones.
TEST(Boston100Kernel, DistAndEdgeClipByTheirDrive)
{
    const auto x = sine(220.0f, 0.05f, int(fs / 2), fs);
    std::vector<double> ratios;
    for (const int mode : {2, 1, 0})
    {
        auto amp = makeAmp(mode);
        ratios.push_back(EffectTest::harmonicRatio(render(*amp, x), 220.0f, fs, x.size() / 2));
    }
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
}

// The chorus sweeps its delay at 0.6 Hz: a steady tone beats against its delayed copy; without it the
// tone stays steady.
TEST(Boston100Kernel, ChorusMakesASteadyToneBeat)
{
    const auto x = sine(2000.0f, 0.05f, int(2.0f * fs), fs);
    for (const bool on : {false, true})
    {
        auto amp = makeAmp(3, on);
        const auto y = render(*amp, x);
        const auto peaks = EffectTest::windowPeaks(y, size_t(fs / 2), size_t(fs / 20), 28);
        const auto [low, high] = std::minmax_element(peaks.begin(), peaks.end());
        const double swing = db(double(*high) / double(*low));
        if (on)
            EXPECT_GT(swing, 1.0);
        else
            EXPECT_LT(swing, 0.1);
    }
}

// A later rate keeps the responses loaded at the first one: the convolvers adapt, here to run the echo at
// half the doubled rate.
TEST(Boston100Kernel, ARateChangeKeepsTheResponsesAndAdapts)
{
    auto amp = makeAmp(0, true, true);
    EXPECT_TRUE(amp->impulseResponsesLoaded());
    EXPECT_EQ(amp->reverb().reduction(), 1);
    amp->setSampleRate(2.0f * fs);
    amp->reset();
    EXPECT_TRUE(amp->impulseResponsesLoaded());
    EXPECT_EQ(amp->reverb().reduction(), 2);
    const auto y = render(*amp, sine(220.0f, 0.1f, int(fs / 4), 2.0f * fs));
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); }));
    amp->release();
    EXPECT_FALSE(amp->impulseResponsesLoaded());
}
} // namespace
