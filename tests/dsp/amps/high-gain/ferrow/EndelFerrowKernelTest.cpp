#include "dsp/amps/high-gain/ferrow/EndelFerrowKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

struct Knobs
{
    float gainClean = 0.61f, gainLead = 0.69f, masterA = 0.63f, volumeLead = 0.27f, bass = 0.69f,
          middle = 0.66f, treble = 0.4f, presence = 0.66f, masterB = 0.63f;
    int channel = 1, mode = 0;
    bool bright = false, contour = false;
};

std::unique_ptr<EndelFerrowKernel> makeAmp(const Knobs& k = {})
{
    auto amp = std::make_unique<EndelFerrowKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = true, .fullQuality = true});
    amp->setGainClean(k.gainClean);
    amp->setGainLead(k.gainLead);
    amp->setMasterA(k.masterA);
    amp->setVolumeLead(k.volumeLead);
    amp->setBass(k.bass);
    amp->setMiddle(k.middle);
    amp->setTreble(k.treble);
    amp->setPresence(k.presence);
    amp->setMasterB(k.masterB);
    amp->setChannel(float(k.channel));
    amp->setChannelMode(float(k.mode));
    amp->setBright(k.bright ? 1.0f : 0.0f);
    amp->setContour(k.contour ? 1.0f : 0.0f);
    return amp;
}

std::vector<float> render(const Knobs& k, const std::vector<float>& x)
{
    auto amp = makeAmp(k);
    return EffectTest::run(*amp, x, block);
}

// Every channel and mode, Bright on and off on the clean channel.
std::vector<Knobs> everyVoicing()
{
    std::vector<Knobs> voicings;
    for (int channel : {0, 1})
        for (int mode : {0, 1})
            for (bool bright : {false, true})
                if (channel == 0 || !bright)
                    voicings.push_back({.channel = channel, .mode = mode, .bright = bright});
    return voicings;
}

struct Point
{
    float x, y;
};
} // namespace

// Both stage curves pass their points and their slope at 0 (within 1 %, 0.1 dB of small-signal gain) and
// hold their end values outside their ranges; B folds back to its stated peak and trough.
TEST(EndelFerrow, StageCurvesPassTheirPoints)
{
    auto amp = makeAmp();
    struct Case
    {
        const TK::TransferCurveTable& curve;
        std::vector<Point> points;
        float slope, lo, hi;
    };
    const Case cases[] = {{amp->curveA(),
                           {{-1.106696f, 0.8207f},
                            {-0.8005f, 0.74428f},
                            {-0.4999f, 0.4835f},
                            {-0.1992f, 0.19707f},
                            {0, 0},
                            {0.1494f, -0.15038f},
                            {0.3505f, -0.35517f},
                            {0.4999f, -0.50823f},
                            {0.9222f, -0.90961f},
                            {0.9997f, -0.95183f},
                            {1.844493f, -1.0f}},
                           -1.0f,
                           -1.106696f,
                           1.844493f},
                          {amp->curveB(),
                           {{-1, 0.863f},
                            {-0.8f, 0.76927f},
                            {-0.5f, 0.49291f},
                            {-0.2f, 0.19605f},
                            {0, 0},
                            {0.15f, -0.14548f},
                            {0.35f, -0.33925f},
                            {0.5f, -0.48081f},
                            {1, -0.8489f}},
                           -0.99757f,
                           -1.0f,
                           1.0f}};
    for (const Case& c : cases)
    {
        for (const Point& p : c.points)
            EXPECT_NEAR(c.curve.lookup(p.x), p.y, 2e-4f) << p.x;
        EXPECT_NEAR((c.curve.lookup(0.005f) - c.curve.lookup(-0.005f)) / 0.01f, c.slope,
                    0.01f * std::fabs(c.slope));
        EXPECT_EQ(c.curve.lookup(c.lo - 5.0f), c.curve.lookup(c.lo));
        EXPECT_EQ(c.curve.lookup(c.hi + 5.0f), c.curve.lookup(c.hi));
    }
    float peak = -1.0f, trough = 1.0f;
    for (float x = -1.0f; x <= 1.0f; x += 0.001f)
        peak = std::max(peak, amp->curveB().lookup(x)), trough = std::min(trough, amp->curveB().lookup(x));
    EXPECT_NEAR(peak, 0.866737f, 2e-4f);
    EXPECT_NEAR(trough, -0.853151f, 2e-4f);
}

// The stand-in curve is the solved stage's output at its middle supply voltages (392 V, 385 V): odd, through
// the stated points, 11.268 steep at 0 (within 1 %).
TEST(EndelFerrow, StandInIsTheMiddleCurveOfTheSolvedStage)
{
    auto amp = makeAmp();
    const TK::TransferCurveTable& standIn = amp->standInCurve();
    const Point points[] = {{-3, -28.765f},  {-1.5f, -16.84f}, {-0.5f, -5.6096f}, {0, 0},
                            {0.5f, 5.6095f}, {1, 11.275f},     {1.5f, 16.84f},    {3, 28.765f}};
    for (const Point& p : points)
        EXPECT_NEAR(standIn.lookup(p.x), p.y, 1e-3f) << p.x;
    EXPECT_NEAR((standIn.lookup(0.006f) - standIn.lookup(-0.006f)) / 0.012f, 11.268f, 0.11f);
    float o[3];
    for (float x = -3.0f; x <= 3.0f; x += 0.37f)
    {
        amp->powerStage().table().lookup(x, 392.0f, 385.0f, o);
        EXPECT_NEAR(standIn.lookup(x), o[0], 1e-4f) << x;
    }
}

// The channel level: 0.049070787 on clean Gain Hi, 0.18518518 on clean Gain Lo, and on the lead channel
// the volume network's divider at Volume Lead.
TEST(EndelFerrow, ChannelLevelFollowsChannelModeAndVolume)
{
    EXPECT_FLOAT_EQ(makeAmp({.channel = 0, .mode = 1})->channelLevel(), 0.049070787f);
    EXPECT_FLOAT_EQ(makeAmp({.channel = 0, .mode = 0})->channelLevel(), 0.18518518f);
    for (const float v : {0.0f, 0.27f, 1.0f})
    {
        const double d = 250000.0 * v * 320000.0 / (250000.0 * v + 320000.0);
        EXPECT_NEAR(makeAmp({.volumeLead = v, .channel = 1})->channelLevel(),
                    0.3125 * d / ((1.0 - v) * 250000.0 + d + 470000.0), 1e-7)
            << v;
    }
}

// Silence in is silence out in every voicing: each stage takes off its curve's value at the bias.
TEST(EndelFerrow, SilenceStaysSilentInEveryVoicing)
{
    const std::vector<float> silence(size_t(fs / 4), 0.0f);
    for (const Knobs& k : everyVoicing())
        EXPECT_EQ(EffectTest::peak(render(k, silence)), 0.0f) << k.channel << k.mode << k.bright;
}

// Every channel, mode and Bright change restarts the supply at 392 V and 385 V; after a reset the
// second supply state, which has no term of its own, rises steadily and the table reads it at 400 V.
TEST(EndelFerrow, VoicingChangesRestartTheSupply)
{
    auto amp = makeAmp();
    const auto node = [&](int i) { return amp->powerStage().stage().state(i); };
    const auto x = sine(110.0f, 0.3f, int(fs / 10), fs);
    float before = 0.0f;
    for (const auto change : {+[](EndelFerrowKernel& a) { a.setChannel(0.0f); },
                              +[](EndelFerrowKernel& a) { a.setChannelMode(1.0f); },
                              +[](EndelFerrowKernel& a) { a.setBright(1.0f); }})
    {
        EffectTest::run(*amp, x, block);
        EXPECT_GT(node(1), 400.0f);
        EXPECT_GT(node(1), before);
        change(*amp);
        EXPECT_EQ(node(0), 392.0f);
        EXPECT_EQ(node(1), 385.0f);
        before = node(1);
    }
    auto finite = EffectTest::run(*amp, x, block);
    EXPECT_TRUE(std::all_of(finite.begin(), finite.end(), [](float v) { return std::isfinite(v); }));
}

// In Gain Lo the level follows Master A alone, in Gain Hi Master B alone.
TEST(EndelFerrow, EachModeFollowsItsOwnMaster)
{
    const auto x = sine(220.0f, 0.1f, int(fs / 5), fs);
    for (const int mode : {0, 1})
    {
        const auto base = render({.mode = mode}, x);
        const auto movedA = render({.masterA = 0.2f, .mode = mode}, x);
        const auto movedB = render({.masterB = 0.2f, .mode = mode}, x);
        EXPECT_EQ(mode == 0 ? movedB : movedA, base) << mode;
        EXPECT_NE(mode == 0 ? movedA : movedB, base) << mode;
    }
}

// Presence shapes the lead channel only, and at 0 its shelves are flat.
TEST(EndelFerrow, PresenceReachesTheLeadChannelOnly)
{
    const auto x = sine(4000.0f, 0.01f, int(fs / 5), fs);
    for (const int mode : {0, 1})
        EXPECT_EQ(render({.presence = 0.0f, .channel = 0, .mode = mode}, x),
                  render({.presence = 1.0f, .channel = 0, .mode = mode}, x));
    const auto lifted = [&](int mode)
    {
        return EffectTest::levelChangeDb([mode](float p, const std::vector<float>& in)
                                         { return render({.presence = p, .mode = mode}, in); },
                                         0.0f, 1.0f, 4000.0f, 0.001f, fs);
    };
    EXPECT_GT(lifted(0), 3.0);
    EXPECT_GT(lifted(1), 1.0);
}

// Switching the full power-amp model while playing takes the other path at the next block and leaves the
// supply's state where it was.
TEST(EndelFerrow, FullModelSwitchKeepsTheSupplyState)
{
    auto amp = makeAmp();
    EffectTest::run(*amp, sine(110.0f, 0.3f, int(fs / 10), fs), block);
    const float reservoir = amp->powerStage().stage().state(0);
    amp->setFullCircuitModel(false);
    const auto x = sine(110.0f, 0.3f, block, fs);
    std::vector<float> y(x.size());
    amp->process(x.data(), y.data(), block);
    EXPECT_EQ(amp->powerStage().stage().state(0), reservoir);
    amp->setFullCircuitModel(true);
    amp->process(x.data(), y.data(), block);
    EXPECT_NE(amp->powerStage().stage().state(0), reservoir);
}

// Over the upper half of its travel more Gain Lead, and more Gain Clean in Gain Hi, add harmonics step by
// step (lower down the first stage, ahead of the knob, sets them).
TEST(EndelFerrow, GainAddsHarmonics)
{
    struct Case
    {
        float Knobs::*gain;
        int channel, mode;
    };
    for (const Case c :
         {Case{&Knobs::gainLead, 1, 0}, Case{&Knobs::gainLead, 1, 1}, Case{&Knobs::gainClean, 0, 1}})
    {
        const auto ratios = EffectTest::harmonicRatios(
            [&](float g, const std::vector<float>& x)
            {
                Knobs k{.channel = c.channel, .mode = c.mode};
                k.*c.gain = g;
                return render(k, x);
            },
            {0.45f, 0.7f, 1.0f}, 196.0f, 0.01f, fs);
        EXPECT_TRUE(EffectTest::risesBy(ratios, 1.05))
            << c.channel << c.mode << ": " << ratios[0] << " " << ratios[1] << " " << ratios[2];
    }
}

// Each tone knob from its bottom to its top raises its own band by an audible step on the clean channel;
// Contour moves the middle.
TEST(EndelFerrow, ToneKnobsMoveTheirBands)
{
    struct Case
    {
        const char* knob;
        float Knobs::*member;
        float hz;
    };
    const Case cases[] = {{"bass", &Knobs::bass, 80.0f},
                          {"middle", &Knobs::middle, 600.0f},
                          {"treble", &Knobs::treble, 4000.0f}};
    for (const Case& c : cases)
    {
        const auto at = [&](float value, const std::vector<float>& x)
        {
            Knobs k{.gainClean = 0.2f, .masterA = 0.2f, .channel = 0};
            k.*c.member = value;
            return render(k, x);
        };
        EXPECT_GT(EffectTest::levelChangeDb(at, 0.0f, 1.0f, c.hz, 0.002f, fs), 3.0) << c.knob;
    }
    const auto contour = [](float on, const std::vector<float>& x)
    { return render({.gainClean = 0.2f, .masterA = 0.2f, .channel = 0, .contour = on != 0.0f}, x); };
    EXPECT_GT(std::fabs(EffectTest::levelChangeDb(contour, 0.0f, 1.0f, 600.0f, 0.002f, fs)), 1.0);
}
