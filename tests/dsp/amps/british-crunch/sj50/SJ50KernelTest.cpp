#include "dsp/amps/british-crunch/sj50/SJ50Kernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::harmonicRatio;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// The kernel as its row brings it up: every parameter at its default, the lead channel selected.
std::unique_ptr<SJ50Kernel> makeAmp(float rate = fs, int channel = SJ50Kernel::lead)
{
    auto amp = std::make_unique<SJ50Kernel>();
    amp->prepare({.sampleRate = rate, .maximumBlockSize = block});
    for (auto set : {&SJ50Kernel::setCleanPreGain, &SJ50Kernel::setLeadPreGain})
        ((*amp).*set)(0.4f);
    for (auto set : {&SJ50Kernel::setCleanPostGain, &SJ50Kernel::setLeadPostGain})
        ((*amp).*set)(0.6f);
    amp->setChannel(float(channel));
    amp->reset();
    return amp;
}

std::vector<float> render(SJ50Kernel& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

// A phrase of three notes, loud enough to drive the lead channel.
std::vector<float> phrase()
{
    std::vector<float> x;
    for (const float hz : {110.0f, 196.0f, 330.0f})
    {
        const auto note = sine(hz, 0.3f, int(fs / 10), fs);
        x.insert(x.end(), note.begin(), note.end());
    }
    return x;
}
} // namespace

TEST(SJ50Kernel, RunsAtTwiceTheRateUpTo48kHzWithTheRippleAt100HzAtEveryRate)
{
    struct Case
    {
        float rate;
        bool oversampled;
    };
    for (const Case c : {Case{44100.0f, true}, Case{48000.0f, true}, Case{48001.0f, false}, Case{96000.0f, false}})
    {
        const auto amp = makeAmp(c.rate);
        EXPECT_EQ(amp->oversampled(), c.oversampled) << c.rate;
        const float circuitRate = c.oversampled ? 2.0f * c.rate : c.rate;
        EXPECT_FLOAT_EQ(amp->powerStage().phaseIncrement(), float(314.15927 / circuitRate)) << c.rate;
        const auto y = render(*amp, sine(220.0f, 0.2f, int(c.rate / 10), c.rate));
        EXPECT_GT(EffectTest::rms(y, y.size() / 2), 1e-3) << c.rate;
    }
}

// A tone write of the channel not playing only stores; selecting that channel loads all three of its
// values at once, and going back loads the other channel's again.
TEST(SJ50Kernel, EachChannelKeepsItsOwnToneSettingsAcrossSwitches)
{
    using Setter = void (SJ50Kernel::*)(float);
    struct Step
    {
        std::string what;
        std::function<void(SJ50Kernel&)> act;
        int channel;
        SJ50Kernel::Tone tone; // what the tone stack then holds
    };
    const auto write = [](Setter s, float v) { return [s, v](SJ50Kernel& a) { (a.*s)(v); }; };
    const auto select = [](int ch) { return [ch](SJ50Kernel& a) { a.setChannel(float(ch)); }; };
    const std::vector<Step> steps{
        {"clean bass while lead plays", write(&SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::bass>, 0.9f), 1, {0.5f, 0.5f, 0.5f}},
        {"clean treble while lead plays", write(&SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::treble>, 0.1f), 1, {0.5f, 0.5f, 0.5f}},
        {"lead mid", write(&SJ50Kernel::setTone<SJ50Kernel::lead, &SJ50Kernel::Tone::mid>, 0.8f), 1, {0.5f, 0.5f, 0.8f}},
        {"to clean", select(0), 0, {0.9f, 0.1f, 0.5f}},
        {"lead bass while clean plays", write(&SJ50Kernel::setTone<SJ50Kernel::lead, &SJ50Kernel::Tone::bass>, 0.2f), 0, {0.9f, 0.1f, 0.5f}},
        {"clean mid", write(&SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::mid>, 0.3f), 0, {0.9f, 0.1f, 0.3f}},
        {"to lead", select(1), 1, {0.2f, 0.5f, 0.8f}},
        {"lead again", select(1), 1, {0.2f, 0.5f, 0.8f}},
        {"to clean again", select(0), 0, {0.9f, 0.1f, 0.3f}},
    };
    const auto amp = makeAmp();
    for (const Step& s : steps)
    {
        s.act(*amp);
        EXPECT_EQ(amp->channel(), s.channel) << s.what;
        EXPECT_EQ(amp->toneStack().bass, s.tone.bass) << s.what;
        EXPECT_EQ(amp->toneStack().treble, s.tone.treble) << s.what;
        EXPECT_EQ(amp->toneStack().mid, s.tone.mid) << s.what;
        EXPECT_GT(EffectTest::rms(render(*amp, phrase())), 1e-3) << s.what << ": the channel plays";
    }
}

// What belongs to the channel not playing changes nothing heard: its tone, and on the lead channel the
// clean channel's Bright and Crunch.
TEST(SJ50Kernel, ControlsOfTheOtherChannelAreNotHeardUntilItIsSelected)
{
    using Setter = void (SJ50Kernel::*)(float);
    struct Case
    {
        int channel;
        Setter set;
        float value;
    };
    const auto x = phrase();
    for (const Case c : {Case{1, &SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::bass>, 1.0f}, Case{1, &SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::treble>, 0.0f},
                         Case{1, &SJ50Kernel::setBright, 1.0f}, Case{1, &SJ50Kernel::setCrunch, 1.0f},
                         Case{0, &SJ50Kernel::setTone<SJ50Kernel::lead, &SJ50Kernel::Tone::mid>, 0.0f}, Case{0, &SJ50Kernel::setTone<SJ50Kernel::lead, &SJ50Kernel::Tone::treble>, 1.0f}})
    {
        const auto plain = makeAmp(fs, c.channel);
        const auto changed = makeAmp(fs, c.channel);
        ((*changed).*c.set)(c.value);
        EXPECT_EQ(render(*changed, x), render(*plain, x)) << c.channel << " " << c.value;
    }
    // Selected, the clean channel's stored bass is heard.
    const auto plain = makeAmp();
    const auto changed = makeAmp();
    changed->setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::bass>(1.0f);
    plain->setChannel(0.0f);
    changed->setChannel(0.0f);
    EXPECT_NE(render(*changed, x), render(*plain, x));
}

// Writing the channel it already has starts its input stage and the second and third stages from rest
// again.
TEST(SJ50Kernel, WritingTheSameChannelStartsItsStagesFromRest)
{
    const auto fresh = makeAmp();
    const auto amp = makeAmp();
    render(*amp, phrase());
    const auto state = [](const auto& stage)
    {
        const auto& c = stage.circuit;
        std::vector<double> all(c.x, c.x + c.order);
        all.insert(all.end(), c.i, c.i + 2);
        return all;
    };
    EXPECT_NE(state(amp->secondStage()), state(fresh->secondStage()));
    const auto fourth = state(amp->fourthStage());
    amp->setChannel(1.0f);
    EXPECT_EQ(state(amp->leadInputStage()), state(fresh->leadInputStage()));
    EXPECT_EQ(state(amp->secondStage()), state(fresh->secondStage()));
    EXPECT_EQ(state(amp->thirdStage()), state(fresh->thirdStage()));
    EXPECT_EQ(state(amp->fourthStage()), fourth) << "the fourth stage keeps running";
}

// The Pre Gain drives each channel harder: its harmonics grow with it.
TEST(SJ50Kernel, PreGainAddsHarmonicsThatGrowWithIt)
{
    using Setter = void (SJ50Kernel::*)(float);
    struct Case
    {
        int channel;
        Setter preGain;
    };
    for (const Case c : {Case{0, &SJ50Kernel::setCleanPreGain}, Case{1, &SJ50Kernel::setLeadPreGain}})
    {
        const auto ratios = EffectTest::harmonicRatios(
            [&](float g, const std::vector<float>& x)
            {
                const auto amp = makeAmp(fs, c.channel);
                ((*amp).*c.preGain)(g);
                return render(*amp, x);
            },
            {0.3f, 0.5f, 0.7f}, 220.0f, 0.05f, fs);
        EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << c.channel << ": " << ratios[0] << " " << ratios[1] << " "
                                                      << ratios[2];
    }
}

// Each control raises the band it names against a setting at its low end, for a quiet tone on the clean
// channel at low gain: a tone pot by 6 dB or more across its travel, a switch or a power-amp control by
// more than the 1 dB a user hears.
TEST(SJ50Kernel, TheToneControlsAndSwitchesMoveTheirBands)
{
    using Setter = void (SJ50Kernel::*)(float);
    struct Case
    {
        std::string name;
        Setter set;
        float low, high, hz, leastDb;
    };
    for (const Case& c : {Case{"bass", &SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::bass>, 0.0f, 1.0f, 80.0f, 6.0f},
                          Case{"mid", &SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::mid>, 0.0f, 1.0f, 700.0f, 6.0f},
                          Case{"treble", &SJ50Kernel::setTone<SJ50Kernel::clean, &SJ50Kernel::Tone::treble>, 0.0f, 1.0f, 5000.0f, 6.0f},
                          Case{"bright", &SJ50Kernel::setBright, 0.0f, 1.0f, 5000.0f, 1.0f},
                          Case{"presence", &SJ50Kernel::setPresence, 0.0f, 1.0f, 5000.0f, 1.0f},
                          Case{"resonance", &SJ50Kernel::setResonance, 0.0f, 1.0f, 70.0f, 1.0f}})
    {
        const auto x = sine(c.hz, 0.005f, int(fs / 5), fs);
        const auto level = [&](float v)
        {
            const auto amp = makeAmp(fs, SJ50Kernel::clean);
            amp->setCleanPreGain(0.3f);
            ((*amp).*c.set)(v);
            return amplitudeAt(render(*amp, x), c.hz, fs, x.size() / 2);
        };
        const double low = level(c.low), high = level(c.high);
        EXPECT_GT(EffectTest::decibels(high / low), c.leastDb) << c.name << ": " << low << " -> " << high;
    }
}

// Crunch gives the clean channel more drive: more harmonics at the same Pre Gain.
TEST(SJ50Kernel, CrunchDrivesTheCleanChannelHarder)
{
    const auto x = sine(220.0f, 0.02f, int(fs / 5), fs);
    const auto ratio = [&](float crunch)
    {
        const auto amp = makeAmp(fs, SJ50Kernel::clean);
        amp->setCleanPreGain(0.5f);
        amp->setCrunch(crunch);
        return harmonicRatio(render(*amp, x), 220.0f, fs, x.size() / 2);
    };
    EXPECT_GT(ratio(1.0f), 1.2 * ratio(0.0f));
}

// The controls' ends: neither leg of a pot is ever zero.
TEST(SJ50Kernel, ControlEndsKeepTheirTapersOffZero)
{
    const auto amp = makeAmp();
    struct Case
    {
        float v;
        double preGain, resonanceTaper, presenceOhms;
    };
    for (const Case c : {Case{0.0f, std::pow(0.001, 4.23), std::pow(0.01, 4.22), 10001.0},
                         Case{1.0f, std::pow(0.99, 4.23), std::pow(0.99, 4.22), 1.0}})
    {
        amp->setCleanPreGain(c.v);
        amp->setLeadPreGain(c.v);
        amp->setResonance(c.v);
        amp->setPresence(c.v);
        for (const int ch : {0, 1})
            EXPECT_NEAR(amp->preGainTaper(ch), c.preGain, 1e-6 * c.preGain) << c.v;
        EXPECT_NEAR(amp->resonanceTaper(), c.resonanceTaper, 1e-6 * c.resonanceTaper) << c.v;
        EXPECT_NEAR(amp->resonanceOhms(), 1e6 * c.resonanceTaper + 1.0, 1.0) << c.v;
        EXPECT_NEAR(amp->presenceOhms(), c.presenceOhms, 1e-6) << c.v;
    }
}
