/*
 * Plays a sine through the whole kernel and compares the renderings to show which controls are
 * heard, how switching fades and how the settings decide the starting state. makeAmp prepares a
 * kernel, applies a row of defaults and resets it, and play then feeds it in blocks. A test
 * changes what it needs on that kernel, either resetting again to start from the new rest or
 * playing on without a reset. The rest test plays nothing and reads the states and port currents
 * of the kernel's networks instead.
 */
#include "dsp/amps/high-gain/kv30/HaldenKV30Kernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::harmonicRatio;
using EffectTest::rms;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
using Setter = void (HaldenKV30Kernel::*)(float);

// The kernel at its row's defaults (engine values) on the channel given, rendered from rest.
std::unique_ptr<HaldenKV30Kernel> makeAmp(float channel, bool oversampling = true)
{
    auto amp = std::make_unique<HaldenKV30Kernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling});
    // Member pointers let one loop apply the row in its written order. Top Boost and Gain Boost
    // are not in it, so a kernel keeps its own starting value for them until a test sets them.
    const std::pair<Setter, float> defaults[] = {
        {&HaldenKV30Kernel::setVolume1, 0.6f},   {&HaldenKV30Kernel::setTreble1, 0.72f},
        {&HaldenKV30Kernel::setBass1, 0.57f},    {&HaldenKV30Kernel::setReverb1, 0.0f},
        {&HaldenKV30Kernel::setCut1, 0.34f},     {&HaldenKV30Kernel::setMaster1, 0.34f},
        {&HaldenKV30Kernel::setGain2, 0.72f},    {&HaldenKV30Kernel::setTreble2, 0.59f},
        {&HaldenKV30Kernel::setBass2, 0.71f},    {&HaldenKV30Kernel::setReverb2, 0.0f},
        {&HaldenKV30Kernel::setMaster2, 0.75f},  {&HaldenKV30Kernel::setChannel, channel},
        {&HaldenKV30Kernel::setCutMaster, 1.0f}, {&HaldenKV30Kernel::setColor, 1.0f},
        {&HaldenKV30Kernel::setPower1, 1.0f},    {&HaldenKV30Kernel::setPower2, 1.0f},
    };
    for (const auto& [set, v] : defaults)
        ((*amp).*set)(v);
    // The reset follows the setters so that the kernel starts at the rest of these values and not
    // on its way to them.
    amp->reset();
    return amp;
}

std::vector<float> play(HaldenKV30Kernel& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

// Half a second, 24000 samples, which leaves room to measure a fade at the start and a settled
// level in the second half of one rendering.
const std::vector<float> note = sine(220.0f, 0.1f, int(fs / 2), fs);
} // namespace

TEST(HaldenKV30Kernel, EachControlActsOnlyWhereItsChannelAndSwitchesSayAndVolume1AtZeroIsSilence)
{
    struct Case
    {
        const char* name;
        float channel;
        Setter set;
        float from, to;
        // True asks for a clear difference between the two renderings, false for none at all.
        bool heard;
        float cutMaster = 1.0f; // the kernel input: set while the switch is off
    };
    // Cut 1 and Master 1 appear twice because Cut Master swaps them: at 1 Cut 1 is heard and
    // Master 1 is not, at 0 the reverse.
    const Case cases[] = {
        {"Cut 1 with Cut Master off", 0, &HaldenKV30Kernel::setCut1, 0.0f, 1.0f, true},
        {"Master 1 with Cut Master off", 0, &HaldenKV30Kernel::setMaster1, 0.1f, 1.0f, false},
        {"Master 1 with Cut Master on", 0, &HaldenKV30Kernel::setMaster1, 0.1f, 1.0f, true, 0.0f},
        {"Cut 1 with Cut Master on", 0, &HaldenKV30Kernel::setCut1, 0.0f, 1.0f, false, 0.0f},
        {"Power 2 on channel 1", 0, &HaldenKV30Kernel::setPower2, 1.0f, 2.0f, false},
        {"Power 1 on channel 1", 0, &HaldenKV30Kernel::setPower1, 1.0f, 2.0f, true},
        {"Gain 2 on channel 1", 0, &HaldenKV30Kernel::setGain2, 0.2f, 1.0f, false},
        {"Volume 1 on channel 2", 1, &HaldenKV30Kernel::setVolume1, 0.2f, 1.0f, false},
        {"Gain 2 on channel 2", 1, &HaldenKV30Kernel::setGain2, 0.5f, 1.0f, true},
        {"Treble 2 on channel 2", 1, &HaldenKV30Kernel::setTreble2, 0.0f, 1.0f, true},
        {"Top Boost on channel 1", 0, &HaldenKV30Kernel::setTopBoost, 0.0f, 1.0f, true},
        {"Top Boost on channel 2", 1, &HaldenKV30Kernel::setTopBoost, 0.0f, 1.0f, false},
        {"Gain Boost on channel 2", 1, &HaldenKV30Kernel::setGainBoost, 0.0f, 1.0f, true},
        {"Gain Boost on channel 1", 0, &HaldenKV30Kernel::setGainBoost, 0.0f, 1.0f, false},
        {"Color on channel 1", 0, &HaldenKV30Kernel::setColor, 0.0f, 2.0f, false},
        {"Power 1 on channel 2", 1, &HaldenKV30Kernel::setPower1, 1.0f, 0.0f, false},
        {"Power 2 on channel 2", 1, &HaldenKV30Kernel::setPower2, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        const auto at = [&](float v)
        {
            // A new kernel for each value keeps the first rendering's state out of the second. The
            // switch is set before the control under test, and no reset follows either.
            auto amp = makeAmp(c.channel);
            amp->setCutMaster(c.cutMaster);
            ((*amp).*c.set)(v);
            return play(*amp, note);
        };
        const auto a = at(c.from), b = at(c.to);
        double diff = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            diff = std::max(diff, double(std::fabs(a[i] - b[i])));
        // A heard control must move some sample by more than a thousandth of the first rendering's
        // rms, so 2e-4 for an rms of 0.2. An unheard one must leave the samples exactly equal, so
        // even a short fade or a slight glide caused by its setter would fail.
        if (c.heard)
            EXPECT_GT(diff, 1e-3 * EffectTest::rms(a)) << c.name;
        else
            EXPECT_EQ(diff, 0.0) << c.name;
    }
    // Silence means exact zeros from the first sample on, with no fade tail or settling DC left
    // over.
    auto amp = makeAmp(0);
    amp->setVolume1(0.0f);
    for (float v : play(*amp, note))
        ASSERT_EQ(v, 0.0f);
}

TEST(HaldenKV30Kernel, Gain2AddsHarmonicsThatGrowWithItOnEveryColor)
{
    for (float color : {0.0f, 1.0f, 2.0f})
    {
        std::vector<double> ratios;
        for (float gain : {0.5f, 0.75f, 1.0f})
        {
            auto amp = makeAmp(1);
            amp->setColor(color);
            amp->setGain2(gain);
            // Without this reset the rendering would begin from the rest of the default color and
            // gain, or from a change under way.
            amp->reset();
            ratios.push_back(
                harmonicRatio(play(*amp, sine(220.0f, 0.05f, int(fs / 2), fs)), 220.0f, fs, size_t(fs / 4)));
        }
        // The ends of the gain sweep are compared: the ratio at 1.0 must exceed the one at 0.5.
        EXPECT_GT(ratios[2], ratios[0]) << "color " << color;
    }
}

TEST(HaldenKV30Kernel, SwitchingChannelOrColorFadesTheOutputInAndResendingTheSameColorOnChannel1DoesNot)
{
    const auto earlyAndLate = [](HaldenKV30Kernel& amp, const std::function<void()>& change)
    {
        // The note sounds first, so the change meets a kernel in motion and not one at rest.
        play(amp, note);
        change();
        const auto y = play(amp, note);
        // The early level covers 480 samples, 10 ms at 48 kHz. The late one is taken from the
        // second half, where the fade should be over.
        return std::pair{rms({y.begin(), y.begin() + 480}), rms(y, y.size() / 2)};
    };
    for (float to : {0.0f, 1.0f})
    {
        // Starts on the other channel, so that setChannel is a real change: for to = 0 the kernel
        // begins on channel 1.
        auto amp = makeAmp(1.0f - to);
        const auto [early, late] = earlyAndLate(*amp, [&] { amp->setChannel(to); });
        EXPECT_LT(early, 0.5 * late) << "to channel " << to;
    }
    auto amp2 = makeAmp(1);
    const auto [early2, late2] = earlyAndLate(*amp2, [&] { amp2->setColor(2.0f); });
    EXPECT_LT(early2, 0.5 * late2);
    // makeAmp has already set color 1, so this sends the same value again. The first 10 ms must
    // then hold over 0.7 of the late level, where a real change stays under half.
    auto amp1 = makeAmp(0);
    const auto [early1, late1] = earlyAndLate(*amp1, [&] { amp1->setColor(1.0f); });
    EXPECT_GT(early1, 0.7 * late1);
}

TEST(HaldenKV30Kernel, FortyWattsPlaysAtOneLevelWithAndWithoutPowerAmpOversampling)
{
    std::vector<double> levels;
    for (bool oversampling : {false, true})
    {
        auto amp = makeAmp(0, oversampling);
        amp->setPower1(2.0f);
        // Measuring the second half alone keeps the start of the note out of the level.
        levels.push_back(rms(play(*amp, note), note.size() / 2));
    }
    // One dB either way lets the ratio of the two levels lie between about 0.891 and 1.122.
    EXPECT_NEAR(20.0 * std::log10(levels[1] / levels[0]), 0.0, 1.0);
}

// The stages start from the rest they hold in silence, solved on their networks and curves. Where that rest
// does not hang on the triode curves' inner points (the grid currents and the cathode and reservoir
// states), it meets the head's stored operating points within 5 %; the coupling capacitors hold whatever
// DC the curve before them rests at.
TEST(HaldenKV30Kernel, RestsMeetTheStoredOperatingPointsWhereTheCurvesDoNotSetThem)
{
    // The band is relative, so one helper serves currents near 6e-8 and states near 0.03. It needs
    // fabs because the HI second stage rests below zero, and a negative tolerance could never be
    // met.
    const auto near = [](double got, double want, const char* what)
    { EXPECT_NEAR(got, want, 0.05 * std::fabs(want)) << what; };
    auto amp = makeAmp(0);
    near(amp->volumeNetwork().state(2), 9.4192801e-5, "Volume 1 network cathode");
    near(amp->volumeNetwork().portCurrent(), 6.2795969e-8, "Volume 1 network grid current");
    amp->setChannel(1.0f);
    for (float color : {0.0f, 1.0f, 2.0f})
    {
        amp->setColor(color);
        // The rest depends on the color, so it has to be settled again before the states are read.
        amp->reset();
        near(amp->twdGainNetwork().state(2), 0.028550504, "TWD network third state");
        near(amp->twdGainNetwork().portCurrent(), 5.9744536e-8, "TWD network grid current");
        // Color 2 rests at more than twice the cathode state of the other two, so a 5 % band tells
        // a mixed-up stage apart.
        near(amp->hiGainStage(int(color)).state(4), color == 2.0f ? 8.846221e-6 : 4.207905e-6, "HI cathode");
        near(amp->hiSecondStage().state(2), color == 2.0f ? -0.065039627 : -0.064984381, "HI second stage");
        near(amp->hiSecondStage().portCurrent(), 6.3612184e-8, "HI second stage grid current");
    }
}

// The head plays from the rest of its settings, whatever order they came in: every control set in the
// order of its row and in the reverse (a preset's playback against a user's turning), with no reset after,
// gives one output on each channel and color.
TEST(HaldenKV30Kernel, PlaysFromTheRestOfItsSettingsWhateverTheOrderTheyWereSetIn)
{
    // The ten controls that makeAmp also sets get other values here, so a setter that failed to
    // update the rest would show. In the written order Cut 1 and Master 1 arrive before Cut Master
    // goes to 0, in the reverse order after it.
    const std::pair<Setter, float> settings[] = {
        {&HaldenKV30Kernel::setVolume1, 0.3f},   {&HaldenKV30Kernel::setTreble1, 0.4f},
        {&HaldenKV30Kernel::setBass1, 0.3f},     {&HaldenKV30Kernel::setCut1, 0.6f},
        {&HaldenKV30Kernel::setMaster1, 0.5f},   {&HaldenKV30Kernel::setGain2, 0.35f},
        {&HaldenKV30Kernel::setTreble2, 0.3f},   {&HaldenKV30Kernel::setBass2, 0.4f},
        {&HaldenKV30Kernel::setMaster2, 0.5f},   {&HaldenKV30Kernel::setCutMaster, 0.0f},
        {&HaldenKV30Kernel::setGainBoost, 1.0f}, {&HaldenKV30Kernel::setTopBoost, 1.0f},
    };
    for (float channel : {0.0f, 1.0f})
        for (float color : {0.0f, 1.0f, 2.0f})
        {
            std::vector<float> outputs[2];
            for (int reversed = 0; reversed < 2; ++reversed)
            {
                auto amp = makeAmp(channel);
                amp->setColor(color);
                for (size_t k = 0; k < std::size(settings); ++k)
                {
                    // With 12 settings the reversed run reads index 11 at k = 0 and index 0 at k =
                    // 11.
                    const auto& [set, v] = settings[reversed ? std::size(settings) - 1 - k : k];
                    ((*amp).*set)(v);
                }
                outputs[reversed] = play(*amp, note);
            }
            // The comparison is exact, sample by sample, so rounding that depends on the order of
            // the setters fails too.
            EXPECT_EQ(outputs[0], outputs[1]) << "channel " << channel << ", color " << color;
        }
}
