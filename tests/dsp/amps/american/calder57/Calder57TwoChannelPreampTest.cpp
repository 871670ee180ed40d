#include "dsp/amps/american/calder57/Calder57TwoChannelVariants.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using Preamp = Calder57TwoChannelPreamp;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

// The gain from one input (0 Microphone, 1 Instrument) of the continuous volume network at hz.
double volumeGain(const Calder57TwoChannelVariant& variant, float inst, float mic, int input, double hz)
{
    Preamp::VolumeNetwork n;
    n.allocate();
    Preamp::writeVolumeNetwork(n, variant, inst, mic);
    ContinuousSystem<6> s;
    for (int r = 0; r < 6; ++r)
    {
        for (int c = 0; c < 6; ++c)
            s.a[size_t(r)][size_t(c)] = n.a(r, c);
        s.b[size_t(r)] = n.b(r, input);
        s.c[size_t(r)] = n.c(r);
    }
    s.d = n.d(input);
    return magnitude<6>(s, hz);
}

std::unique_ptr<Preamp> preamp(const Calder57TwoChannelVariant& variant, int mode, float inst, float mic,
                               float bass = 0.5f, float treble = 0.5f)
{
    auto p = std::make_unique<Preamp>(variant);
    p->prepare();
    p->setMaxBlockSize(block);
    p->setSampleRate(fs);
    p->setMode(mode);
    p->setInstVolume(inst);
    p->setMicVolume(mic);
    p->setBass(bass);
    p->setTreble(treble);
    p->reset();
    return p;
}

std::vector<float> run(Preamp& p, std::vector<float> x)
{
    for (size_t at = 0; at < x.size(); at += block)
        p.process(x.data() + at, int(std::min<size_t>(block, x.size() - at)));
    return x;
}

double level(Preamp& p, float hz, float amplitude = 0.01f)
{
    const auto y = run(p, EffectTest::sine(hz, amplitude, int(fs / 2), fs));
    return amplitudeAt(y, hz, fs, y.size() / 2);
}
} // namespace

// The volume network's gains from each input, continuous time, against the circuit's values (three
// digits given; 1 % or 0.0002).
TEST(Calder57TwoChannelPreamp, VolumeNetworkGainsMatchTheCircuit)
{
    const struct
    {
        bool tessa;
        float inst, mic, hz;
        double micGain, instGain;
    } cases[] = {
        {false, 0.5f, 0.5f, 1000.0f, 0.0546, 0.0568}, {false, 0.999f, 0.999f, 1000.0f, 0.1681, 0.1681},
        {false, 0.2f, 0.2f, 1000.0f, 0.0254, 0.0282}, {false, 0.5f, 0.5f, 5000.0f, 0.0514, 0.0875},
        {true, 0.5f, 0.5f, 1000.0f, 0.0550, 0.0573},  {true, 0.999f, 0.999f, 1000.0f, 0.1714, 0.1714}};
    for (const auto& c : cases)
    {
        const auto& variant = c.tessa ? tessaAmpPreamp() : rookleyPreamp();
        EXPECT_NEAR(volumeGain(variant, c.inst, c.mic, 0, c.hz), c.micGain, 0.01 * c.micGain + 1e-4)
            << c.tessa << " " << c.inst << " " << c.hz;
        EXPECT_NEAR(volumeGain(variant, c.inst, c.mic, 1, c.hz), c.instGain, 0.01 * c.instGain + 1e-4)
            << c.tessa << " " << c.inst << " " << c.hz;
    }
    EXPECT_NEAR(volumeGain(rookleyPreamp(), 0.5f, 0.001f, 0, 1000.0), 0.0002, 0.0001);
}

// The first-stage curves of both variants and the shared port curve pass their known rows.
TEST(Calder57TwoChannelPreamp, CurvesPassTheirRows)
{
    const struct
    {
        bool tessa;
        float grid, plate;
    } rows[] = {{false, -5.0f, 100.44223f}, {false, -3.0f, 98.7765f},  {false, -2.0f, 87.3451f},
                {false, -1.0f, 53.5041f},   {false, -0.5f, 28.7146f},  {false, 0.0f, 0.0f},
                {false, 0.5f, -31.7824f},   {false, 1.0f, -65.8547f},  {false, 2.0f, -137.3619f},
                {false, 3.0f, -195.1704f},  {false, 4.0f, -209.2675f}, {false, 5.0f, -213.17407f},
                {true, -10.0f, 161.52229f}, {true, -5.0f, 124.0422f},  {true, -3.0f, 83.4287f},
                {true, -2.0f, 58.3116f},    {true, -1.0f, 30.4245f},   {true, -0.5f, 15.5167f},
                {true, 0.0f, 0.0f},         {true, 0.5f, -16.0980f},   {true, 1.0f, -32.7427f},
                {true, 2.0f, -67.4362f},    {true, 3.0f, -103.1740f},  {true, 5.0f, -149.3002f},
                {true, 10.0f, -155.28630f}};
    Preamp rookley(rookleyPreamp()), tessa(tessaAmpPreamp());
    rookley.prepare();
    tessa.prepare();
    for (const auto& row : rows)
        EXPECT_NEAR((row.tessa ? tessa : rookley).firstStage(row.grid), row.plate,
                    1e-3f + 1e-5f * std::abs(row.plate))
            << row.tessa << " " << row.grid;
    EXPECT_NEAR(rookley.firstStage(-7.0f), 100.44223f, 1e-3f);
    EXPECT_NEAR(rookley.firstStage(6.0f), -213.17407f - 2.5299072f, 1e-3f);
    EXPECT_NEAR(tessa.firstStage(11.0f), -155.2863f - 0.30059814f, 1e-3f);
    EXPECT_NEAR((rookley.firstStage(0.01f) - rookley.firstStage(-0.01f)) / 0.02f, -61.0f, 2.0f);
    EXPECT_NEAR((tessa.firstStage(0.01f) - tessa.firstStage(-0.01f)) / 0.02f, -31.6f, 1.0f);

    const struct
    {
        float grid, plate;
    } port[] = {{-4.0f, 280.91f},  {-3.0f, 281.5f},   {-2.979f, 281.51f}, {-2.0f, 278.59f},
                {-1.0f, 261.505f}, {-0.5f, 243.805f}, {0.0f, 218.94f},    {0.5f, 187.6575f},
                {1.0f, 152.83f},   {1.5f, 120.455f},  {2.0f, 101.44f}};
    for (const auto& row : port)
        EXPECT_NEAR(Preamp::portCurve(row.grid), row.plate, 0.02f) << row.grid;
    EXPECT_NEAR(Preamp::portCurve(-5.0f), 280.91f, 1e-3f);
    EXPECT_NEAR(Preamp::portCurve(3.0f), 101.44f - 13.3322735f, 1e-2f);
}

// Reset puts the tone network at its rest, so silence stays silent from the first sample at every pot
// setting. The network runs in single precision on states of about 219 V, so at the oversampled rates
// its rest sits a few hundredths of a volt off, which the output reaches slowly.
TEST(Calder57TwoChannelPreamp, SilenceStaysSilentFromTheFirstSample)
{
    for (int code : {0, 1, 2})
        for (float pot : {0.0f, 0.5f, 1.0f})
        {
            auto p = preamp(rookleyPreamp(), 1, 0.5f, 0.5f, pot, pot);
            p->setOversampling(code);
            const auto y = run(*p, std::vector<float>(4800, 0.0f));
            float peak = 0.0f;
            for (float v : y)
                peak = std::max(peak, std::abs(v));
            EXPECT_LT(peak, code == 0 ? 0.005f : 0.06f) << code << " " << pot;
            EXPECT_LT(std::abs(y[47]), 1e-3f) << code << " " << pot;
        }
}

// Mode routes the guitar: with one channel alone its own volume sets the level and the other's moves
// it only through their shared network (a few per cent); outside 0..3 nothing passes; bridged, the two
// modes exchange the channels' attenuations and low-passes.
TEST(Calder57TwoChannelPreamp, ModeSelectsTheChannels)
{
    const auto at = [](int mode, float inst, float mic)
    {
        auto p = preamp(rookleyPreamp(), mode, inst, mic);
        return level(*p, 220.0f);
    };
    const struct
    {
        int mode;
        float own[2], other[2]; // (inst, mic) pairs that move the channel's own volume, the other's
    } cases[] = {{0, {0.5f, 0.1f}, {0.1f, 0.5f}}, {1, {0.1f, 0.5f}, {0.5f, 0.1f}}};
    for (const auto& c : cases)
    {
        const double mid = at(c.mode, 0.5f, 0.5f);
        EXPECT_LT(at(c.mode, c.own[0], c.own[1]), mid / 3.0) << c.mode;
        EXPECT_NEAR(at(c.mode, c.other[0], c.other[1]), mid, 0.1 * mid) << c.mode;
    }
    EXPECT_LT(at(4, 0.5f, 0.5f), 1e-4 * at(1, 0.5f, 0.5f));
    EXPECT_GT(std::abs(at(2, 0.3f, 0.6f) / at(3, 0.3f, 0.6f) - 1.0), 0.01);
}

// Treble lifts the highs against the lows, Bass the lows against the highs.
TEST(Calder57TwoChannelPreamp, BassAndTrebleMoveTheirBands)
{
    const auto tilt = [](float bass, float treble)
    {
        auto low = preamp(rookleyPreamp(), 1, 0.5f, 0.5f, bass, treble);
        auto high = preamp(rookleyPreamp(), 1, 0.5f, 0.5f, bass, treble);
        return level(*high, 4000.0f) / level(*low, 100.0f);
    };
    EXPECT_GT(tilt(0.5f, 1.0f), 1.5 * tilt(0.5f, 0.2f));
    EXPECT_LT(tilt(1.0f, 0.5f), tilt(0.0f, 0.5f) / 1.5);
}
