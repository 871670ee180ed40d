/*
 * Plays test signals through both Lorvik heads and checks silence, harmonics, tone, switches,
 * levels, supply sag and recovery from extreme input. makeHead prepares a head and passes it to
 * the setRowLevels overload for its kernel, which leaves either head on its lead settings; a test
 * then changes the few controls it is about. A head carries its state from one play call to the
 * next, so a test that compares two passes of one head resets it in between. Where that reset is
 * left out, the carried state is what the test examines.
 */
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIIIKernel.h"
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIVKernel.h"

#include "dsp/blocks/filters/InputLimit.h"
#include "tests/dsp/amps/HostileStageInputs.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;
using EffectTest::amplitudeAt;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
// Serves both as the maximum block size given to prepare and as the block length play runs with,
// so the two cannot drift apart.
constexpr int block = 64;
// Small enough for every stage of both heads to stay near-linear.
constexpr float quiet = 3e-5f;

// The controls the heads' rows start at (engine values) that set their levels and gains.
void setRowLevels(HaldenLorvikIVKernel& head)
{
    head.setGainRhy1(0.96f);
    head.setGainRhy2(0.84f);
    head.setGainLead(0.67f);
    head.setLeadDrive(0.46f);
    head.setMaster1(0.5f);
    head.setMaster2(0.62f);
    head.setMaster3(0.62f);
    // Channel 2 is the one the lead controls act on. A test of another channel has to select it
    // after makeHead, or this call would override it.
    head.setChannel(2.0f);
}

void setRowLevels(HaldenLorvikIIIKernel& head)
{
    head.setVolume(0.66f);
    head.setMaster(0.9f);
    head.setLead(1.0f);
    head.setLeadDrive(1.0f);
    head.setLeadMaster(0.8f);
}

// The levels are set after prepare, and overload resolution on the kernel type picks the matching
// setRowLevels. A third kernel would need its own overload before this compiles.
template <typename Kernel> std::unique_ptr<Kernel> makeHead(bool oversampling = false)
{
    auto head = std::make_unique<Kernel>();
    head->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = true});
    setRowLevels(*head);
    return head;
}

template <typename Kernel> std::vector<float> play(Kernel& head, const std::vector<float>& x)
{
    return EffectTest::run(head, x, block);
}

// Resets first, so a tone measured earlier on the same head cannot leak into this one. The tone
// lasts 24000 samples and the measurement is given sample 12000, its midpoint, to keep the onset
// out. The result is the output level, not a gain, so only levels taken at the same input
// amplitude can be compared.
template <typename Kernel> double levelDb(Kernel& head, float hz, float amplitude = quiet)
{
    head.reset();
    return 20.0 * std::log10(amplitudeAt(play(head, sine(hz, amplitude, int(fs / 2), fs)), hz, fs, size_t(fs / 4)));
}

using IV = HaldenLorvikIVKernel;
using III = HaldenLorvikIIIKernel;
} // namespace

TEST(LorvikHeads, SilenceGivesSilenceOnEveryChannelAndModeWithAndWithoutOversampling)
{
    // 64 full blocks. The outputs are compared with exact zero, so even a tiny offset or a
    // decaying start-up transient fails.
    const std::vector<float> silence(4096, 0.0f);
    for (bool oversampling : {false, true})
    {
        for (int channel : {0, 1, 2})
        {
            auto head = makeHead<IV>(oversampling);
            head->setChannel(float(channel));
            head->setPentodes(1.0f);
            head->setMidGain(0.0f);
            for (float y : play(*head, silence))
                ASSERT_EQ(y, 0.0f) << "IV channel " << channel << " oversampling " << oversampling;
        }
        // The two bits of mode cover each pairing of the switches: 0 has both off, 1 is lead
        // alone, 2 is rhythm alone (2 & 1 = 0, 2 >> 1 = 1) and 3 has both on.
        for (int mode = 0; mode < 4; ++mode)
        {
            auto head = makeHead<III>(oversampling);
            head->setLead(float(mode & 1));
            head->setRhythm(float(mode >> 1));
            head->setDeep(1.0f);
            head->setBassShift(1.0f);
            for (float y : play(*head, silence))
                ASSERT_EQ(y, 0.0f) << "III mode " << mode << " oversampling " << oversampling;
        }
    }
}

TEST(LorvikHeads, EachGainControlAddsHarmonicsThatGrowWithIt)
{
    // Each case builds its own head because a gain control is heard only on its channel: GainRhy1
    // needs channel 0, while makeHead leaves channel 2 selected.
    const struct
    {
        std::string name;
        std::function<std::unique_ptr<IV>()> make;
        void (IV::*set)(float);
    } ivCases[] = {
        {"GainLead", [] { return makeHead<IV>(); }, &IV::setGainLead},
        {"LeadDrive", [] { return makeHead<IV>(); }, &IV::setLeadDrive},
        {"GainRhy1",
         []
         {
             auto h = makeHead<IV>();
             h->setChannel(0.0f);
             return h;
         },
         &IV::setGainRhy1},
    };
    // Generic in head and setter, so the same sweep serves the member pointers of both kernels.
    // One head plays all three settings, with a reset after each change so that a ratio reflects
    // its own setting and not the tail of the last.
    const auto ratios = [](auto& head, auto set)
    {
        std::vector<double> r;
        for (float g : {0.3f, 0.6f, 0.9f})
        {
            ((*head).*set)(g);
            head->reset();
            r.push_back(EffectTest::harmonicRatio(play(*head, sine(220.0f, 0.02f, int(fs / 2), fs)), 220.0f, fs,
                                                  size_t(fs / 4)));
        }
        return r;
    };
    for (const auto& c : ivCases)
    {
        auto head = c.make();
        EXPECT_TRUE(EffectTest::growsBy(ratios(head, c.set), 1.0)) << c.name;
    }
    auto iii = makeHead<III>();
    iii->setLead(1.0f);
    EXPECT_TRUE(EffectTest::growsBy(ratios(iii, &III::setLeadDrive), 1.0)) << "Lead Drive";
}

// Uses the quiet default tone of levelDb: with the stages near-linear, a level change shows the
// filters and is not flattened by saturation.
TEST(LorvikHeads, ToneControlsMoveTheBandTheyName)
{
    // Each control at its top against its bottom: the named band rises against a middle one.
    const struct
    {
        std::string name;
        void (IV::*set)(float);
        int channel;
        float band, reference;
    } ivCases[] = {{"BassLead", &IV::setBassLead, 2, 100.0f, 1000.0f},
                   {"TrebleLead", &IV::setTrebleLead, 2, 4000.0f, 1000.0f},
                   {"BassRhy", &IV::setBassRhy, 0, 100.0f, 1000.0f},
                   {"TrebleRhy1", &IV::setTrebleRhy1, 0, 4000.0f, 1000.0f},
                   {"TrebleRhy2", &IV::setTrebleRhy2, 1, 4000.0f, 1000.0f},
                   {"PresenceLead", &IV::setPresenceLead, 2, 8000.0f, 1000.0f}};
    for (const auto& c : ivCases)
    {
        auto head = makeHead<IV>();
        head->setChannel(float(c.channel));
        // Subtracting the reference band cancels any change of overall level. If a control lifts
        // its band from -40 to -34 dB and the reference from -30 to -29 dB, the tilt goes from -10
        // to -5 dB, a rise of 5 dB, which passes the 3 dB limit.
        const auto tilt = [&](float x)
        {
            ((*head).*c.set)(x);
            return levelDb(*head, c.band) - levelDb(*head, c.reference);
        };
        const double low = tilt(0.0f), high = tilt(1.0f);
        EXPECT_GT(high - low, 3.0) << c.name;
    }
    auto iii = makeHead<III>();
    iii->setLead(1.0f);
    const auto presence = [&](float x)
    {
        iii->setPresence(x);
        return levelDb(*iii, 8000.0f) - levelDb(*iii, 1000.0f);
    };
    // C++ does not fix which operand runs first. Either order works because each call sets the
    // knob and levelDb resets the head before measuring.
    EXPECT_GT(presence(1.0f) - presence(0.0f), 3.0) << "Presence";
}

TEST(LorvikHeads, SwitchesActOnlyWhereTheyBelong)
{
    // Plays one head before and after the flip, in two setups: where the switch should be heard
    // the outputs must differ, and elsewhere they must match sample for sample.
    const auto sameAndDifferent = [](auto make, auto flip, auto where, auto elsewhere, const std::string& name)
    {
        const auto x = sine(330.0f, 0.01f, 8192, fs);
        // Both pairs must have the same type for this list to compile, so where and elsewhere have
        // to come from one lambda factory, such as ivChannel(1) and ivChannel(0). Two separately
        // written lambdas would not do.
        for (const auto& [setup, heard] : {std::pair{where, true}, std::pair{elsewhere, false}})
        {
            auto head = make();
            setup(*head);
            const auto before = play(*head, x);
            // The first pass ran on a fresh head, so the exact match expected elsewhere also
            // requires reset to bring back the state a new head starts in.
            head->reset();
            flip(*head);
            const auto after = play(*head, x);
            EXPECT_EQ(before != after, heard) << name;
        }
    };
    const auto iv = [] { return makeHead<IV>(); };
    const auto ivChannel = [](int c) { return [c](IV& h) { h.setChannel(float(c)); }; };
    sameAndDifferent(iv, [](IV& h) { h.setTrebleShiftRhy(1.0f); }, ivChannel(1), ivChannel(0), "TrebleShiftRhy");
    sameAndDifferent(iv, [](IV& h) { h.setPresenceRhy1Pulled(1.0f); }, ivChannel(1), ivChannel(0),
                     "PresenceRhy1Pulled");
    sameAndDifferent(iv, [](IV& h) { h.setMidGain(0.0f); }, ivChannel(2), ivChannel(0), "MidGain");
    sameAndDifferent(iv, [](IV& h) { h.setLeadBright(1.0f); }, ivChannel(2), ivChannel(1), "LeadBright");
    const auto iii = [] { return makeHead<III>(); };
    const auto iiiLead = [](bool on) { return [on](III& h) { h.setLead(on ? 1.0f : 0.0f); }; };
    sameAndDifferent(iii, [](III& h) { h.setTrebleShift(1.0f); }, iiiLead(true), iiiLead(false), "Treble Shift");
    sameAndDifferent(iii, [](III& h) { h.setLeadMaster(0.25f); }, iiiLead(true), iiiLead(false), "Lead Master");
}

// The lift is measured with the quiet tone, so the part added before the power stage reaches the
// output as level. At 1000 Hz the flat parts give 2 + 1 = 3 dB, and the skirt of the 2300 Hz peak
// carries the sum past the limit of 3.
TEST(LorvikHeads, PentodesOffLiftsTheLevelAndBrightVolumeAtZeroIsSilent)
{
    auto iv = makeHead<IV>();
    const double on = levelDb(*iv, 1000.0f);
    iv->setPentodes(1.0f);
    // +2 dB before the power stage, +1 dB and a +1 dB peak at 2300 Hz after it.
    EXPECT_GT(levelDb(*iv, 1000.0f) - on, 3.0);

    auto iii = makeHead<III>();
    // With the volume at zero a half-scale tone must come out as exact zeros, so Bright may not
    // open a path round the closed volume.
    iii->setBright(1.0f);
    iii->setVolume(0.0f);
    iii->reset();
    for (float y : play(*iii, sine(440.0f, 0.5f, 2048, fs)))
        ASSERT_EQ(y, 0.0f);
}

TEST(LorvikHeads, EachChannelKeepsItsMasterAndSelectingAChannelRestartsFromSilence)
{
    auto head = makeHead<IV>();
    head->setChannel(0.0f);
    head->setMaster1(0.3f);
    // Set while channel 0 is playing: the value must be stored for channel 1 without changing the
    // gain now in use.
    head->setMaster2(0.8f);
    EXPECT_EQ(head->masterGain(), 0.3f) << "Master 2 is not heard on channel 0";
    head->setChannel(1.0f);
    EXPECT_EQ(head->masterGain(), 0.8f);
    head->setChannel(0.0f);
    EXPECT_EQ(head->masterGain(), 0.3f);

    // A loud phrase, then the same channel again: nothing of it is left.
    play(*head, sine(110.0f, 0.8f, 8192, fs));
    // Channel 0 is already selected here, so setChannel must restart the head even when the number
    // does not change. An early return for an equal channel would leave the sagged supply and the
    // filter tails in place.
    head->setChannel(0.0f);
    EXPECT_EQ(head->shared().supply().state(0), 480.0f);
    for (float y : play(*head, std::vector<float>(2048, 0.0f)))
        ASSERT_EQ(y, 0.0f);
}

TEST(LorvikHeads, HardPlayingSagsTheSupplyAndAPowerOversamplingSwitchRestartsItAtRest)
{
    for (bool oversampling : {false, true})
    {
        // Where a second of silence and of hard playing leave the two supply nodes.
        const auto nodesAfter = [&](float amplitude)
        {
            auto head = makeHead<IV>(oversampling);
            head->setMaster3(1.0f);
            play(*head, sine(110.0f, amplitude, int(fs), fs));
            return std::pair{head->shared().supply().state(0), head->shared().supply().state(1)};
        };
        // Hard playing is compared with a silent run of the same length, not with the rest values,
        // so that any drift of the idle supply is not counted as sag.
        const auto [idle0, idle1] = nodesAfter(0.0f);
        const auto [hard0, hard1] = nodesAfter(0.8f);
        EXPECT_LT(hard0, idle0 - 0.5f) << oversampling;
        EXPECT_LT(hard1, idle1 - 0.5f) << oversampling;

        auto head = makeHead<IV>(oversampling);
        play(*head, sine(110.0f, 0.8f, int(fs / 4), fs));
        // Negating the setting the head was made with makes this a real change in both passes of
        // the loop.
        head->setPowerAmpOversampling(!oversampling);
        const DiodeSupplyPowerStage& supply = head->shared().supply();
        EXPECT_EQ(supply.state(0), 480.0f);
        EXPECT_EQ(supply.state(1), 475.0f);
        // The rest point is not all zeros: this state and the previous input below have their own
        // values, so a restart that merely cleared the stage would fail.
        EXPECT_EQ(supply.state(2), 0.0030187711f);
        EXPECT_EQ(supply.previousInput(1), 0.08293266f);
    }
}

TEST(LorvikHeads, HostileInputsAtTheRigsLimitLeaveBothHeadsFiniteAndRecovering)
{
    for (const auto& input : AmpTest::hostileStageInputs(24, TK::inputLimit, 8192))
    {
        std::vector<float> x = input.samples;
        TK::limitInput(x.data(), int(x.size()));
        const auto check = [&](auto& head, const char* which)
        {
            // A failed ASSERT leaves only this lambda, so the III is still checked after the IV
            // fails.
            for (float y : play(head, x))
                ASSERT_TRUE(std::isfinite(y)) << which << " " << input.name;
            // Deliberately played without a reset: the head has to recover by itself. A NaN held
            // in a filter would fail below as well, since no comparison with NaN is true.
            const auto after = play(head, sine(220.0f, 0.1f, 8192, fs));
            EXPECT_GT(amplitudeAt(after, 220.0f, fs, 4096), 1e-3) << which << " " << input.name;
        };
        auto iv = makeHead<IV>(true);
        check(*iv, "IV");
        auto iii = makeHead<III>(true);
        iii->setLead(1.0f);
        check(*iii, "III");
    }
}
