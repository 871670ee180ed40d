// What the clip-and-tone drives, the fuzzes and the big fuzz do beyond the catalogue's contract.
#include "dsp/effects/drive/FuzzKernel.h"
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace CatalogueTest;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// The effect at `index`, engaged, with its defaults and then the given knob positions.
std::unique_ptr<Models::ModelBase> effect(int index, std::vector<std::pair<int, float>> knobs = {})
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(index)});
    for (const auto& [id, position] : knobs)
        model->setParameterNormalized(id, position);
    model->applyQueuedParameters();
    return model;
}

std::vector<float> play(Models::ModelBase& model, std::vector<float> x)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += 256)
    {
        const int n = int(std::min<size_t>(256, x.size() - pos));
        model.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
    }
    return y;
}

// The amplitude of a steady tone at hz through the effect.
double response(int index, std::vector<std::pair<int, float>> knobs, float hz, float amplitude)
{
    auto model = effect(index, std::move(knobs));
    return amplitudeAt(play(*model, sine(hz, amplitude, 9600, fs)), hz, fs, 4800);
}

struct ClipDrive
{
    int index;
    int level, tone, drive;
    double driveDb;
};
constexpr ClipDrive clipDrives[] = {{2, 0, 2, 3, 45.0}, {3, 2, 0, 1, 38.0}, {18, 0, 1, 2, 40.0}};
} // namespace

TEST(ClipAndToneDrives, TheDriveKnobSpansItsRangeAndAddsHarmonics)
{
    for (const ClipDrive d : clipDrives)
    {
        // Below the clipper the drive knob is a plain gain: 0 dB at 0, the model's range at 1.
        const double quiet = response(d.index, {{d.drive, 0.0f}, {d.tone, 1.0f}}, 1100.0f, 1e-4f);
        const double loud = response(d.index, {{d.drive, 1.0f}, {d.tone, 1.0f}}, 1100.0f, 1e-4f);
        EXPECT_NEAR(decibels(loud / quiet), d.driveDb, 0.05) << d.index;

        double previous = -1.0;
        for (const float position : {0.0f, 0.4f, 0.7f, 1.0f})
        {
            auto model = effect(d.index, {{d.drive, position}, {d.tone, 1.0f}});
            const double ratio = harmonicRatio(play(*model, sine(220.0f, 0.3f, 9600, fs)), 220.0f, fs, 4800);
            EXPECT_GT(ratio, previous) << d.index << " drive " << position;
            previous = ratio;
        }
    }
}

TEST(ClipAndToneDrives, ToneOpensTheTopAndLevelFollowsItsSquareLaw)
{
    for (const ClipDrive d : clipDrives)
    {
        const double dark = response(d.index, {{d.drive, 0.0f}, {d.tone, 0.0f}}, 4000.0f, 0.01f);
        const double bright = response(d.index, {{d.drive, 0.0f}, {d.tone, 1.0f}}, 4000.0f, 0.01f);
        EXPECT_GT(bright, 2.0 * dark) << d.index;

        const double full = response(d.index, {{d.drive, 0.0f}, {d.level, 1.0f}}, 1100.0f, 0.01f);
        const double half = response(d.index, {{d.drive, 0.0f}, {d.level, 0.5f}}, 1100.0f, 0.01f);
        EXPECT_NEAR(half / full, 0.25, 1e-3) << d.index;
        EXPECT_EQ(response(d.index, {{d.level, 0.0f}}, 1100.0f, 0.5f), 0.0) << d.index;
    }
}

namespace
{
const FuzzKernel& fuzzKernelOf(const Models::ModelBase& model)
{
    return *dynamic_cast<const Models::KernelModel<FuzzKernel>&>(model).dsp();
}
} // namespace

TEST(Fuzzes, TheirCurvesHoldTheMeasuredValues)
{
    // The fuzz: sin(πx/2) below 0, the input itself up to the hard limit at 0.6.
    const float negative[] = {-1.0f,         -0.987688363f, -0.95105654f,  -0.891006529f, -0.809017062f,
                              -0.707106769f, -0.587785244f, -0.453990549f, -0.309017003f, -0.156434476f};
    const auto fuzz = effect(1);
    const auto& curve = fuzzKernelOf(*fuzz).curve;
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(curve.lookup(-1.0f + 0.1f * float(i)), negative[i], 1e-6f) << i;
    for (const float x : {0.0f, 0.05f, 0.33f, 0.59f})
        EXPECT_NEAR(curve.lookup(x), x, 1e-6f) << x;
    for (const float x : {0.6f, 0.8f, 5.0f})
        EXPECT_NEAR(curve.lookup(x), 0.6f, 1e-6f) << x;
    EXPECT_EQ(curve.lookup(-5.0f), -1.0f);
    EXPECT_NEAR(curve.lookup(-0.05f), -0.5f * 0.156434476f, 1e-6f); // interpolated

    // The fuzz with a bias: telling entries of its 81, and the ends beyond the range.
    struct Entry
    {
        int index;
        float value;
    };
    const auto face = effect(36);
    const auto& measured = fuzzKernelOf(*face).curve;
    for (const Entry e :
         {Entry{0, -0.757871389f}, Entry{8, -0.722926021f}, Entry{18, -0.613931f}, Entry{39, -0.0637228191f},
          Entry{40, 0.0f}, Entry{41, 0.0670963824f}, Entry{59, 0.996699929f}, Entry{67, 1.0f},
          Entry{72, 0.995147824f}, Entry{80, 0.997780025f}})
        EXPECT_NEAR(measured.lookup(-1.0f + 0.025f * float(e.index)), e.value, 2e-6f) << e.index;
    EXPECT_EQ(measured.lookup(-40.0f), -0.757871389f);
    EXPECT_EQ(measured.lookup(40.0f), 0.997780025f);
}

TEST(Fuzzes, TheFuzzClipsAConstantHardAboveAndSoftBelow)
{
    // Drive at 0 is unity gain; once the low-pass has settled +5 sits at the hard limit, -5 at -1.
    for (const float c : {5.0f, -5.0f, 0.3f})
    {
        auto model = effect(1, {{0, 0.0f}, {1, 1.0f}});
        const auto y = play(*model, std::vector<float>(4800, c));
        const float clipped = c > 0.6f ? 0.6f : c < -1.0f ? -1.0f : c;
        EXPECT_NEAR(y.back(), 0.5f * clipped, 1e-5f) << c;
    }
}

TEST(Fuzzes, HarmonicsGrowWithTheDriveAndVolumeZeroSilences)
{
    // From where clipping sets in: below it the fuzz's kink at 0 alone gives a fixed share of harmonics.
    for (const int index : {1, 36})
    {
        double previous = -1.0;
        for (const float position : {0.3f, 0.5f, 0.7f, 1.0f})
        {
            auto model = effect(index, {{0, position}});
            const double ratio = harmonicRatio(play(*model, sine(220.0f, 0.05f, 9600, fs)), 220.0f, fs, 4800);
            EXPECT_GT(ratio, previous) << index << " drive " << position;
            previous = ratio;
        }
        EXPECT_EQ(response(index, {{1, 0.0f}}, 220.0f, 0.5f), 0.0) << index;
    }
}

TEST(Fuzzes, TheBiasedFuzzEngagedInSilenceStaysSilent)
{
    auto model = effect(36);
    model->setParameterNormalized(2, 1.0f); // bypassed, then engaged: the model resets the kernel
    model->applyQueuedParameters();
    model->setParameterNormalized(2, 0.0f);
    model->applyQueuedParameters();
    for (float v : play(*model, std::vector<float>(2400, 0.0f)))
        ASSERT_EQ(v, 0.0f);
}

TEST(BigFuzz, SustainAddsHarmonicsAndToneMovesTheTop)
{
    double previous = -1.0;
    for (const float sustain : {0.2f, 0.5f, 0.8f, 1.0f})
    {
        auto model = effect(34, {{0, sustain}});
        const double ratio = harmonicRatio(play(*model, sine(220.0f, 0.01f, 9600, fs)), 220.0f, fs, 4800);
        EXPECT_GT(ratio, previous) << sustain;
        previous = ratio;
    }
    const double dark = response(34, {{1, 0.0f}}, 3000.0f, 0.01f);
    const double bright = response(34, {{1, 1.0f}}, 3000.0f, 0.01f);
    EXPECT_GT(bright, 2.0 * dark);
    EXPECT_EQ(response(34, {{2, 0.0f}}, 220.0f, 0.5f), 0.0);
}
