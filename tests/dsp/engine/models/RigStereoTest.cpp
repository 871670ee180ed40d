// The rig's two output channels with the catalogue's models: a model that writes two outputs makes the
// chain stereo, the cabinet and the effects prepared for two channels carry both, and a chain of mono
// models stays mono.
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;
// The largest run of frames play() hands the bridge at once, and the block size its offline audio
// device is opened with.
constexpr int block = 256;
constexpr int postSlot1 = 6, postSlot2 = 7;
constexpr int delay = 0, chorus = 6, phaser = 8, reverb = 14, tapeEcho = 19;
constexpr int monoAmp = 2, twoOutputAmp = 70;
constexpr int reverbLevelId = 0;

struct Stereo
{
    std::vector<float> left, right;
};

// A rig of the catalogue's models: the amplifier (none for -1), the cabinet, and effects by section,
// each engaged.
struct CatalogueRig
{
    // Member initialisers run before the constructor's body, so the bridge exists before the pack
    // is registered; models are selected only after that.
    DspBridge bridge{
        std::make_unique<OfflineAudioIO>(int(fs), block),
        {},
        ModelFactorySet{Models::createEffectModel, Models::createAmpModel, Models::createCabModel}};

    // Each pair is (section, catalogue index), the reverse of the argument order
    // selectModelInSection takes.
    CatalogueRig(int amp, const std::vector<std::pair<int, int>>& effects)
    {
        registerBuiltPack();
        bridge.setupCabModel();
        // With -1 no amp is selected, which leaves the cabinet to be measured by itself.
        if (amp >= 0) bridge.selectAmpModel(amp, false, true, true);
        for (const auto& [section, index] : effects)
        {
            bridge.selectModelInSection(index, section, false, true);
            bridge.setBypass(Section(section), false);
        }
        bridge.endStartupMute();
    }

    Stereo play(const std::vector<float>& x)
    {
        Stereo y{std::vector<float>(x.size()), std::vector<float>(x.size())};
        // The bridge takes non-const input pointers, so each block is copied here and x stays
        // untouched for the next rig.
        std::vector<float> work(block);
        for (size_t at = 0; at < x.size(); at += block)
        {
            // The last block may be short: 48000 samples make 187 blocks of 256 and one of 128.
            const int n = int(std::min<size_t>(block, x.size() - at));
            std::copy_n(x.begin() + long(at), n, work.begin());
            float* inputs[1] = {work.data()};
            // The outputs point straight into y, advanced by the same offset as the input, so
            // successive blocks join without a copy.
            float* outputs[2] = {y.left.data() + at, y.right.data() + at};
            bridge.process(inputs, outputs, 1, 2, n, nullptr);
        }
        return y;
    }
};

// The energy of the side signal (L - R) / 2 against that of the mid signal (L + R) / 2, in dB.
double sideToMidDb(const Stereo& y)
{
    // The tiny floor keeps the ratio and its logarithm finite when the channels are equal or
    // silent. Silence therefore reads 0 dB, as wide as one channel playing alone.
    double side = 1e-30, mid = 1e-30;
    for (size_t i = 0; i < y.left.size(); ++i)
    {
        // The 0.25 is the square of the half in (L - R) / 2. With L = 1 and R = 0.8 the side gives
        // 0.01 and the mid 0.81, about -19 dB, just inside what counts as stereo here.
        side += 0.25 * double(y.left[i] - y.right[i]) * (y.left[i] - y.right[i]);
        mid += 0.25 * double(y.left[i] + y.right[i]) * (y.left[i] + y.right[i]);
    }
    return 10.0 * std::log10(side / mid);
}

// Runs over the length of a, so b must be at least as long.
float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float worst = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

float peakOf(const std::vector<float>& x)
{
    return largestDifference(x, std::vector<float>(x.size(), 0.0f));
}

// A side signal 20 dB under the mid is a stereo image a listener hears plainly.
constexpr double heardAsStereoDb = -20.0;
} // namespace

TEST(RigStereo, StereoModelsWidenTheImageAndMonoChainsGiveTwoEqualChannels)
{
    struct Case
    {
        const char* what;
        int amp;
        std::vector<std::pair<int, int>> effects;
        bool stereo;
        bool ampBypassed = false;
        // An id of -1 leaves the knobs alone; any other id needs at least one effect in the case,
        // because the section is read from effects[0].
        std::pair<int, float> setting{-1, 0.0f}; // a knob of the first effect, normalised
    };
    const Case cases[] = {
        {"a chorus in a post slot", monoAmp, {{postSlot1, chorus}}, true},
        {"a phaser in a post slot", monoAmp, {{postSlot2, phaser}}, true},
        {"a reverb turned up in a post slot",
         monoAmp,
         {{postSlot1, reverb}},
         true,
         false,
         {reverbLevelId, 1.0f}},
        {"the two-output amp", twoOutputAmp, {}, true},
        {"the two-output amp, then a chorus", twoOutputAmp, {{postSlot2, chorus}}, true},
        {"the two-output amp, then a delay of one line per channel",
         twoOutputAmp,
         {{postSlot1, delay}},
         true},
        {"a chorus in a stomp slot, before the amp", monoAmp, {{0, chorus}}, false},
        {"a delay of one line per channel in a post slot", monoAmp, {{postSlot1, delay}}, false},
        {"a mono echo in a post slot", monoAmp, {{postSlot1, tapeEcho}}, false},
        {"the two-output amp, then a mono echo", twoOutputAmp, {{postSlot1, tapeEcho}}, false},
        {"the two-output amp bypassed, then a chorus in a stomp slot",
         twoOutputAmp,
         {{0, chorus}},
         false,
         true},
    };
    const auto x = pluck(int(fs), fs);
    for (const Case& c : cases)
    {
        // A new rig for each case, so no tail or setting carries over from the one before.
        CatalogueRig rig(c.amp, c.effects);
        rig.bridge.setBypass(Section::amp, c.ampBypassed ? 1 : 0 != 0);
        if (c.setting.first >= 0)
            rig.bridge.setParameter({Section(c.effects[0].first), ParamId(c.setting.first)},
                                    c.setting.second);
        const Stereo y = rig.play(x);
        // Silence would pass either check below: its channels are equal, and its side-to-mid ratio
        // reads 0 dB.
        ASSERT_GT(peakOf(y.left), 1e-3f) << c.what;
        // Mono is checked sample for sample with no tolerance: both outputs must carry identical
        // values.
        if (c.stereo)
            EXPECT_GT(sideToMidDb(y), heardAsStereoDb) << c.what;
        else
            EXPECT_EQ(y.left, y.right) << c.what;
    }
}

TEST(RigStereo, TheTwoOutputAmpsRightChannelPlaysThroughTheCabinet)
{
    const auto x = pluck(int(fs), fs);
    CatalogueRig withCab(twoOutputAmp, {});
    CatalogueRig withoutCab(twoOutputAmp, {});
    withoutCab.bridge.setBypass(Section::cab, true);
    const Stereo heard = withCab.play(x), dry = withoutCab.play(x);
    // The amp's outputs must really differ, or a cabinet that copied its left channel to the right
    // would pass as well.
    ASSERT_GT(sideToMidDb(dry), heardAsStereoDb);

    // The same cabinet alone, played each of the amp's outputs.
    for (const auto& [output, expected] :
         {std::pair{&dry.left, &heard.left}, std::pair{&dry.right, &heard.right}})
    {
        // A new rig for each output, so the second pass does not start with what the first left in
        // the cabinet.
        CatalogueRig cabOnly(-1, {});
        // Parameter 0 is copied from the full rig, so both cabinets run at the same value whatever
        // selecting the amp did to it.
        cabOnly.bridge.setParameter({Section::cab, ParamId(0)},
                                    withCab.bridge.section(Section::cab).value(ParamId(0)));
        const Stereo y = cabOnly.play(*output);
        // The cabinet has to change the signal by more than a tenth of the peak; otherwise a
        // channel passed around it could satisfy the next check.
        EXPECT_GT(largestDifference(*output, *expected), 0.1f * peakOf(*expected));
        EXPECT_LT(largestDifference(y.left, *expected), 1e-4f * peakOf(*expected));
    }
}

TEST(RigStereo, AnEffectMovedBetweenStompAndPostPlaysTheChannelsOfItsNewPlaceWithItsSettings)
{
    constexpr int rateId = 2;
    const auto x = pluck(int(fs / 2), fs);
    // The post slot holds the empty effect, so the swap exchanges the chorus with a place that
    // adds no sound of its own.
    CatalogueRig moved(monoAmp, {{0, chorus}, {postSlot1, Models::emptyEffectIndex}});
    moved.bridge.setParameter({Section(0), ParamId(rateId)}, 0.8f);
    moved.bridge.swapSections(0, postSlot1);
    CatalogueRig placed(monoAmp, {{postSlot1, chorus}});
    placed.bridge.setParameter({Section(postSlot1), ParamId(rateId)}, 0.8f);
    const Stereo y = moved.play(x);
    EXPECT_GT(sideToMidDb(y), heardAsStereoDb);
    // Exact equality with a chorus placed there directly shows that the 0.8 rate moved along with
    // the model.
    EXPECT_EQ(y.left, placed.play(x).left);

    // The same swap again returns the chorus to the front of the mono amp, where both outputs must
    // be equal.
    moved.bridge.swapSections(0, postSlot1);
    const Stereo back = moved.play(x);
    EXPECT_GT(peakOf(back.left), 1e-3f);
    EXPECT_EQ(back.left, back.right);
}

TEST(RigStereo, TheStereoPathAllocatesAndLocksNothing)
{
    CatalogueRig rig(twoOutputAmp, {{postSlot1, chorus}, {postSlot2, tapeEcho}});
    auto x = pluck(block, fs);
    std::vector<float> left(block), right(block);
    float* inputs[1] = {x.data()};
    float* outputs[2] = {left.data(), right.data()};
    // One block is played before any guard exists, so work done only on the first call is not
    // counted.
    rig.bridge.process(inputs, outputs, 1, 2, block, nullptr);
    int allocations = 0, locks = 0;
    // The amp in and out of bypass: the chain turns mono and stereo again, the cabinet's right channel
    // starts again from silence.
    for (int round = 0; round < 6; ++round)
    {
        // Odd rounds bypass the amp and even ones engage it. The switch comes before the guard, so
        // only the process calls are measured, including the first one after each change.
        rig.bridge.setBypass(Section::amp, round % 2 != 0);
        RealTimeGuard guard;
        for (int b = 0; b < 4; ++b)
            rig.bridge.process(inputs, outputs, 1, 2, block, nullptr);
        allocations += guard.allocations();
        locks += guard.mutexLocks();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(locks, 0);
}
