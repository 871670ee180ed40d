// What the clip-and-tone drives, the fuzzes and the big fuzz do beyond the catalogue's contract.
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/engine/models/CatalogueModels.h"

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
