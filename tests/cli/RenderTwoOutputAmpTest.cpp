#include "cli/Command.h"
#include "cli/RigRender.h"
#include "dsp/engine/RigSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace
{

constexpr int block = 256;
constexpr int frames = 48000;
constexpr int jazzAmp = 70;
constexpr int vibratoChorusId = 10;
constexpr int threeAmpRig = 54;
constexpr int effectId = 2, chorusLevelId = 6;

struct Rendered
{
    std::vector<float> left, right;
};

struct Setting
{
    int id;
    float value;
};

// A rig that holds only amp `amp` with the settings made, rendered as the render command does.
Rendered render(int amp, std::initializer_list<Setting> settings)
{
    auto rig = cli::makeOfflineRig(48000.0, block);
    rig->selectAmpModel(amp, false, true, true);
    for (const Setting& s : settings)
        rig->setParameter({Section::amp, ParamId(s.id)}, s.value);
    std::vector<float> x(frames);
    for (int i = 0; i < frames; ++i)
        x[size_t(i)] = 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i) / 48000.0f);
    Rendered y;
    size_t read = 0;
    cli::RenderStats stats;
    cli::renderStream(
        *rig, frames, block,
        [&](float* mono, int n)
        {
            std::copy_n(x.data() + read, n, mono);
            read += size_t(n);
            return true;
        },
        [&](const float* l, const float* r, int n)
        {
            y.left.insert(y.left.end(), l, l + n);
            y.right.insert(y.right.end(), r, r + n);
            return true;
        },
        stats);
    return y;
}

double energy(const std::vector<float>& x)
{
    double sum = 0.0;
    for (float v : x)
        sum += double(v) * v;
    return sum;
}

} // namespace

// The amp's two outputs reach the rendered file's two channels: the chorus/vibrato side on the right,
// the dry side on the left; with the effect off both carry the same signal.
TEST(RenderTwoOutputAmp, TheRightChannelCarriesTheAmpsSecondOutput)
{
    const Rendered off = render(jazzAmp, {{vibratoChorusId, 0.0f}});
    ASSERT_EQ(size_t(frames), off.left.size());
    EXPECT_GT(energy(off.left), 1.0);
    EXPECT_EQ(off.left, off.right);

    const Rendered vibrato = render(jazzAmp, {{vibratoChorusId, 1.0f}});
    EXPECT_GT(energy(vibrato.right), 1.0);
    std::vector<float> difference(vibrato.left.size());
    for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = vibrato.left[i] - vibrato.right[i];
    EXPECT_GT(energy(difference), 0.1 * energy(vibrato.left));
    // The left side does not hear the effect.
    EXPECT_EQ(off.left, vibrato.left);
}

// The three-amp rig's side amplifiers: both channels carry the centre amp and the chorus, swept in
// opposite phase on the two sides; without an effect both channels are the same.
TEST(RenderTwoOutputAmp, TheSideAmplifiersFillBothChannels)
{
    const Rendered off = render(threeAmpRig, {{effectId, 0.0f}});
    EXPECT_GT(energy(off.left), 1.0);
    EXPECT_EQ(off.left, off.right);
    const Rendered chorus = render(threeAmpRig, {{effectId, 1.0f}, {chorusLevelId, 1.0f}});
    EXPECT_GT(energy(chorus.left), 1.0);
    EXPECT_GT(energy(chorus.right), 1.0);
    std::vector<float> difference(chorus.left.size());
    for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = chorus.left[i] - chorus.right[i];
    EXPECT_GT(energy(difference), 0.01 * energy(chorus.left));
}
