#include "dsp/amps/high-gain/powerball/EndelPowerballKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// The kernel at its parameter defaults, as the model delivers them.
std::unique_ptr<EndelPowerballKernel> makeAmp(bool oversampling = false, bool fullModel = true)
{
    auto amp = std::make_unique<EndelPowerballKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = fullModel});
    amp->setGainClean(0.43f);
    amp->setGainLead(0.62f);
    amp->setVolumeClean(0.68f);
    amp->setVolumeCrunch(0.52f);
    amp->setVolumeLow(0.52f);
    amp->setVolumeHigh(0.52f);
    amp->setBassClean(0.44f);
    amp->setBassLead(0.68f);
    amp->setMiddle(0.27f);
    amp->setMiddleOpen(0.6f);
    amp->setMiddleFocused(0.5f);
    amp->setTrebleClean(0.55f);
    amp->setTrebleCrunch(0.57f);
    amp->setTrebleLead(0.41f);
    amp->setPresence(0.32f);
    amp->setDepth(0.3f);
    amp->setMaster(0.51f);
    return amp;
}

std::vector<float> render(EndelPowerballKernel& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

// The ways to reach each channel and mode: channel II low and high, channel I clean and crunch.
struct Voicing
{
    const char* name;
    bool channelII, high;
};
constexpr Voicing voicings[] = {{"II low", true, false}, {"II high", true, true}, {"I clean", false, false}, {"I crunch", false, true}};

void voice(EndelPowerballKernel& amp, const Voicing& v)
{
    amp.setChannel(v.channelII ? 1.0f : 0.0f);
    amp.setGainLowHigh(v.high ? 1.0f : 0.0f);
}

// The channel's gain knob at 0 empties its gain network's numerator: nothing passes it.
TEST(EndelPowerballKernel, GainAtZeroMutesEveryVoicing)
{
    const auto x = sine(220.0f, 0.3f, int(fs / 2), fs);
    for (const Voicing& v : voicings)
    {
        auto amp = makeAmp();
        voice(*amp, v);
        const double playing = EffectTest::rms(render(*amp, x), x.size() / 2);
        (v.channelII ? amp->setGainLead(0.0f) : amp->setGainClean(0.0f));
        amp->reset();
        const double muted = EffectTest::rms(render(*amp, x), x.size() / 2);
        EXPECT_GT(playing, 1e-3) << v.name;
        EXPECT_LT(muted, 1e-4 * playing) << v.name;
    }
}

// Each channel's gain knob drives its stages harder: the harmonics of a quiet tone grow with it (a
// quieter tone and lower settings into the lead channel, which saturates early).
TEST(EndelPowerballKernel, GainAddsHarmonicsThatGrowWithIt)
{
    for (const Voicing& v : voicings)
    {
        const auto play = [&](float gain, const std::vector<float>& x)
        {
            auto amp = makeAmp();
            voice(*amp, v);
            (v.channelII ? amp->setGainLead(gain) : amp->setGainClean(gain));
            return render(*amp, x);
        };
        const auto ratios = v.channelII ? EffectTest::harmonicRatios(play, {0.2f, 0.45f, 0.7f}, 220.0f, 0.003f, fs)
                                        : EffectTest::harmonicRatios(play, {0.4f, 0.7f, 1.0f}, 220.0f, 0.05f, fs);
        EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << v.name << ": " << ratios[0] << " " << ratios[1] << " " << ratios[2];
    }
}

// Each tone knob from 0 to 1 raises its own band, on a tone quiet enough to stay below the stages'
// knees.
TEST(EndelPowerballKernel, ToneControlsRaiseTheirBands)
{
    struct Case
    {
        const char* name;
        void (EndelPowerballKernel::*set)(float);
        bool channelII;
        float hz, atLeastDb;
    };
    const Case cases[] = {{"Bass Lead", &EndelPowerballKernel::setBassLead, true, 80.0f, 3.0f},
                          {"Middle Open", &EndelPowerballKernel::setMiddleOpen, true, 600.0f, 3.0f},
                          {"Treble Lead", &EndelPowerballKernel::setTrebleLead, true, 4000.0f, 3.0f},
                          {"Bass Clean", &EndelPowerballKernel::setBassClean, false, 80.0f, 3.0f},
                          {"Middle", &EndelPowerballKernel::setMiddle, false, 600.0f, 3.0f},
                          {"Treble Clean", &EndelPowerballKernel::setTrebleClean, false, 4000.0f, 3.0f},
                          {"Depth", &EndelPowerballKernel::setDepth, true, 100.0f, 3.0f},
                          {"Presence", &EndelPowerballKernel::setPresence, true, 7000.0f, 3.0f}};
    for (const Case& c : cases)
    {
        const auto levelAt = [&](float knob)
        {
            auto amp = makeAmp();
            amp->setChannel(c.channelII ? 1.0f : 0.0f);
            amp->setGainLead(0.3f);
            amp->setGainClean(0.3f);
            (amp.get()->*c.set)(knob);
            const auto x = sine(c.hz, 1e-4f, int(fs / 2), fs);
            return amplitudeAt(render(*amp, x), c.hz, fs, x.size() / 2);
        };
        EXPECT_GT(EffectTest::decibels(levelAt(1.0f) / levelAt(0.0f)), c.atLeastDb) << c.name;
    }
}

// Every switch changes the sound on the channel it belongs to ("Bottom Low" starting off): the
// difference at least 5 % of the level; 0.5 % where the switch only loads the second divider, which
// moves the bass by about a quarter of a decibel.
TEST(EndelPowerballKernel, SwitchesChangeTheSound)
{
    struct Case
    {
        const char* name;
        void (EndelPowerballKernel::*set)(float);
        Voicing voicing;
        float to;
        double atLeast = 0.05;
    };
    const Case cases[] = {{"Bright", &EndelPowerballKernel::setBright, voicings[2], 1.0f},
                          {"Bottom", &EndelPowerballKernel::setBottom, voicings[2], 1.0f},
                          {"Open Focused", &EndelPowerballKernel::setOpenFocused, voicings[0], 1.0f},
                          {"Open Focused", &EndelPowerballKernel::setOpenFocused, voicings[2], 1.0f},
                          {"Bottom Low", &EndelPowerballKernel::setBottomLow, voicings[0], 1.0f},
                          {"Bottom Low", &EndelPowerballKernel::setBottomLow, voicings[1], 1.0f, 0.005},
                          {"Bottom High", &EndelPowerballKernel::setBottomHigh, voicings[1], 1.0f},
                          {"Gain Low/High", &EndelPowerballKernel::setGainLowHigh, voicings[0], 1.0f},
                          {"Gain Low/High", &EndelPowerballKernel::setGainLowHigh, voicings[2], 1.0f},
                          {"Channel", &EndelPowerballKernel::setChannel, voicings[0], 0.0f}};
    // A low, a middle and a high tone, so that each switch finds the band it shapes.
    std::vector<float> x = sine(82.0f, 0.02f, int(fs / 4), fs);
    for (const float hz : {700.0f, 5000.0f})
    {
        const auto tone = sine(hz, 0.02f, int(fs / 4), fs);
        std::transform(x.begin(), x.end(), tone.begin(), x.begin(), std::plus<>());
    }
    for (const Case& c : cases)
    {
        const auto play = [&](bool flip)
        {
            auto amp = makeAmp();
            voice(*amp, c.voicing);
            amp->setBottomLow(0.0f);
            if (flip) (amp.get()->*c.set)(c.to);
            return render(*amp, x);
        };
        const auto a = play(false), b = play(true);
        double diff = 0.0;
        for (size_t i = x.size() / 2; i < x.size(); ++i)
            diff += double(a[i] - b[i]) * (a[i] - b[i]);
        const double level = EffectTest::rms(a, x.size() / 2);
        EXPECT_GT(std::sqrt(diff / double(x.size() / 2)), c.atLeast * level) << c.name << " in " << c.voicing.name;
    }
}

// With no input the supply charges from 410 V: the reservoir passes 480 V within about 10 ms and
// settles near 485 V, the screen node follows with about 0.2 s to about 474 V.
TEST(EndelPowerballKernel, SupplyChargesFromItsOperatingPoint)
{
    auto amp = makeAmp();
    const DiodeSupplyPowerStage& supply = amp->powerStage();
    EXPECT_EQ(supply.state(0), 410.0f);
    EXPECT_EQ(supply.state(1), 405.0f);
    const std::vector<float> quiet(size_t(block), 0.0f);
    int frames = 0;
    while (supply.state(0) < 480.0f && frames < int(fs))
    {
        render(*amp, quiet);
        frames += block;
    }
    EXPECT_LT(frames, int(0.015f * fs));
    while (frames < int(0.2f * fs))
    {
        render(*amp, quiet);
        frames += block;
    }
    const float screenAtTau = supply.state(1);
    render(*amp, std::vector<float>(size_t(3 * fs), 0.0f));
    EXPECT_NEAR(supply.state(0), 485.0f, 2.0f);
    EXPECT_NEAR(supply.state(1), 474.0f, 2.0f);
    const float charged = (screenAtTau - 405.0f) / (supply.state(1) - 405.0f);
    EXPECT_GT(charged, 0.5f);
    EXPECT_LT(charged, 0.75f);
}

// A sustained full drive pulls the reservoir only a few volts but the screen node down by tens, and the
// output's peaks with it; when the drive stops both recover.
TEST(EndelPowerballKernel, SustainedDriveSagsTheScreenNode)
{
    auto amp = makeAmp();
    render(*amp, std::vector<float>(size_t(3 * fs), 0.0f));
    const auto x = sine(110.0f, 1.0f, int(1.5f * fs), fs);
    const auto y = render(*amp, x);
    EXPECT_NEAR(amp->powerStage().state(0), 478.0f, 4.0f);
    EXPECT_NEAR(amp->powerStage().state(1), 398.0f, 8.0f);
    const float early = EffectTest::peak(std::vector<float>(y.begin(), y.begin() + int(0.03f * fs)));
    const float late = EffectTest::peak(std::vector<float>(y.end() - int(0.1f * fs), y.end()));
    EXPECT_LT(late, 0.92f * early);
    render(*amp, std::vector<float>(size_t(3 * fs), 0.0f));
    EXPECT_GT(amp->powerStage().state(1), 470.0f);
}

// Without the full model the stage's curve stands in: the supply does not move.
TEST(EndelPowerballKernel, WithoutTheFullModelTheSupplyHolds)
{
    auto amp = makeAmp(false, false);
    render(*amp, EffectTest::square(110.0f, 1.0f, int(fs / 4), fs));
    EXPECT_EQ(amp->powerStage().state(0), 410.0f);
    EXPECT_EQ(amp->powerStage().state(1), 405.0f);
}

// reset and a change of power-amp oversampling restart the supply at its operating point.
TEST(EndelPowerballKernel, ResetAndOversamplingRestartTheSupply)
{
    for (const int way : {0, 1, 2})
    {
        auto amp = makeAmp();
        render(*amp, std::vector<float>(size_t(fs / 4), 0.0f));
        EXPECT_GT(amp->powerStage().state(0), 480.0f);
        if (way == 0) amp->reset();
        if (way == 1) amp->setPowerAmpOversampling(true);
        if (way == 2) amp->setSampleRate(44100.0f);
        EXPECT_EQ(amp->powerStage().state(0), 410.0f) << way;
        EXPECT_EQ(amp->powerStage().state(1), 405.0f) << way;
        EXPECT_EQ(amp->powerStage().previousInput(1), 0.096336f) << way;
        EXPECT_EQ(amp->powerStage().diodeCurrent(), 0.0f) << way;
    }
}

// Master at 0 leaves nothing to the power stage.
TEST(EndelPowerballKernel, MasterAtZeroSilences)
{
    auto amp = makeAmp();
    amp->setMaster(0.0f);
    const auto x = sine(220.0f, 0.3f, int(fs / 2), fs);
    EXPECT_LT(EffectTest::peak(render(*amp, x), x.size() / 2), 1e-5f);
}

// A bass knob below the floor is stored and heard as the floor.
TEST(EndelPowerballKernel, BassKnobsAreHeldAtTheirFloor)
{
    auto amp = makeAmp();
    amp->setBassClean(0.0f);
    amp->setBassLead(-1.0f);
    EXPECT_EQ(amp->bassCleanKnob(), 0.01f);
    EXPECT_EQ(amp->bassLeadKnob(), 0.01f);
}

// Each channel and mode keeps its own volume law.
TEST(EndelPowerballKernel, VolumeFollowsTheChannelAndMode)
{
    const float expected[] = {std::pow(0.25f, 3.321928f) * 0.31622776f, std::pow(0.75f, 3.321928f) * 0.31622776f,
                              std::pow(0.4f, 3.321928f) * 0.28183829f, std::pow(0.6f, 3.321928f) * 0.39810717f};
    for (size_t k = 0; k < 4; ++k)
    {
        auto amp = makeAmp();
        amp->setVolumeLow(0.25f);
        amp->setVolumeHigh(0.75f);
        amp->setVolumeClean(0.4f);
        amp->setVolumeCrunch(0.6f);
        voice(*amp, voicings[k]);
        EXPECT_NEAR(amp->volumeFactor(), expected[k], 1e-6f * expected[k] + 1e-9f) << voicings[k].name;
    }
}
} // namespace
