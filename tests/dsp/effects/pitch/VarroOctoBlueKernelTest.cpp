// The octave-divider fuzz: a Schmitt trigger and two flip-flops on logic levels, gated by the input's
// envelope through its response curve.
#include "dsp/effects/pitch/VarroOctoBlueKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

void bringUpOctoBlue(VarroOctoBlueKernel& kernel, float output, float blend)
{
    // The kernel is brought up first and the knobs follow, with no reset afterwards, so the tests
    // run with settings made on a kernel already at its rate.
    bringUp(kernel, fs);
    kernel.setOutput(output);
    kernel.setBlend(blend);
}
} // namespace

TEST(VarroOctoBlueKernel, TheEnvelopeCurvePassesItsTellingValues)
{
    struct Row
    {
        int index;
        float gain;
    };
    // For example, index 80 stands for an envelope of 80 * 0.1125 = 9, and index 720 for 81.
    const auto& curve = VarroOctoBlueKernel::curveValues();
    // Grid index = envelope / 0.1125.
    for (const Row r : {Row{0, 0.017032f},
                        {8, 0.022136f},
                        {16, 0.026463f},
                        {40, 0.036518f},
                        {80, 0.048056f},
                        {160, 0.062936f},
                        {240, 0.073136f},
                        {320, 0.081107f},
                        {400, 0.087795f},
                        {480, 0.093666f},
                        {560, 0.098990f},
                        {640, 0.103939f},
                        {720, 0.108635f}})
        EXPECT_NEAR(curve[size_t(r.index)], r.gain, 1e-6f) << r.index;
    // The rows above sample only a few points; this pass catches a flat or falling step anywhere
    // between them.
    for (size_t i = 1; i < curve.size(); ++i)
        ASSERT_GT(curve[i], curve[i - 1]) << i;
}

TEST(VarroOctoBlueKernel, ATriggeringSineComesOutTwoOctavesDown)
{
    VarroOctoBlueKernel kernel;
    bringUpOctoBlue(kernel, 0.7f, 0.0f); // 0.3 fundamental, 0.954 two octaves down
    const auto y = run(kernel, sine(440.0f, 0.2f, int(fs / 2), fs));
    const size_t settled = y.size() / 2;
    const double quarter = amplitudeAt(y, 110.0f, fs, settled);
    // The first halving of 440 Hz gives 220 Hz and the second gives 110 Hz. The last must dominate
    // both the intermediate octave and the played note.
    EXPECT_GT(quarter, 3.0 * amplitudeAt(y, 220.0f, fs, settled));
    EXPECT_GT(quarter, amplitudeAt(y, 440.0f, fs, settled));
}

TEST(VarroOctoBlueKernel, AnInputBelowTheThresholdNeverSwitchesAndOutputZeroMutes)
{
    VarroOctoBlueKernel quiet;
    bringUpOctoBlue(quiet, 0.7f, 0.8f);
    const auto y = run(quiet, sine(100.0f, 1e-4f, int(fs), fs));
    // The trigger level must still be exactly 0 after a full second, which shows that it rests
    // there at the end.
    EXPECT_EQ(quiet.triggerLevel, 0.0f);
    EXPECT_LT(peak(y, y.size() / 2), 1e-4f);

    VarroOctoBlueKernel muted;
    bringUpOctoBlue(muted, 0.0f, 0.8f);
    // The peak covers the output from its first sample, so a mute that faded in would fail.
    EXPECT_EQ(peak(run(muted, sine(440.0f, 0.5f, 4800, fs))), 0.0f);
}

TEST(VarroOctoBlueKernel, ASettingAtItsStoredValueRedesignsNothing)
{
    VarroOctoBlueKernel kernel;
    bringUp(kernel, fs);
    // Both markers are planted after bringUp, so its setup cannot overwrite them. The setters then
    // repeat 0.5, the value already stored, and must return without recomputing the filter or the
    // gain.
    kernel.outputHighpass.b[1] = 123.0f; // a marker a redesign would overwrite
    kernel.blendGain = 0.5f;
    kernel.setOutput(0.5f);
    kernel.setBlend(0.5f);
    EXPECT_EQ(kernel.outputHighpass.b[1], 123.0f);
    EXPECT_EQ(kernel.blendGain, 0.5f);
}
