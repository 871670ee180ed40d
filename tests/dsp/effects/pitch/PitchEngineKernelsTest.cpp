// The pitch correction and three-voice kernels forward their knobs to the shared engine.
#include "dsp/effects/pitch/PitchFxKernel.h"
#include "dsp/effects/pitch/PitchVoicesKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace EffectTest;

namespace
{
constexpr float fs = 44100.0f;

// Joins a kernel to an engine of its own. The kernel is handed the engine's address, so the engine
// is declared first and thus destroyed last. Don't copy or move this struct: the kernel would be
// left with the address of the old engine.
template <typename Kernel> struct OnEngine
{
    PitchEngine engine;
    Kernel kernel;
    explicit OnEngine(int type) : kernel({.type = type})
    {
        engine.initDefaults();
        kernel.setEngine(&engine);
        engine.setFxSlot(0, type);
    }
};
} // namespace

TEST(PitchFxKernel, ChoicesOutsideTheirRangesAreIgnoredOrSelectTheirDefault)
{
    OnEngine<PitchFxKernel> fix(PitchEngine::correction);
    fix.kernel.setScale(8.0f); // none: every note refused
    for (int note = 0; note < 128; ++note)
        ASSERT_FALSE(fix.engine.noteQuantizer().allows(note));
    fix.kernel.setScale(1.0f); // major
    // Notes are MIDI numbers: 60 is C and 61 is C sharp. With key 12 taken as C, the major scale
    // admits 60 and refuses 61.
    fix.kernel.setKey(12.0f);  // any other key is C
    EXPECT_TRUE(fix.engine.noteQuantizer().allows(60));
    EXPECT_FALSE(fix.engine.noteQuantizer().allows(61));
    fix.kernel.setKey(2.0f); // D major
    // C sharp is the seventh degree of D major, so the note refused a moment ago is now allowed.
    EXPECT_TRUE(fix.engine.noteQuantizer().allows(61));
}

TEST(PitchVoicesKernel, DoubleModesChooseTheVoicesAndOddChannelCountsLeaveTheOutput)
{
    OnEngine<PitchVoicesKernel> doubling(PitchEngine::doubling);
    doubling.kernel.prepare(1, 1);
    doubling.kernel.setSampleRate(fs);
    doubling.kernel.setMaxBlockSize(256);
    doubling.kernel.reset();
    doubling.kernel.setMode(2.0f); // the unison voice alone
    std::vector<float> block(128, 0.0f);
    const float* in[] = {block.data()};
    float* out[] = {block.data()};
    for (int i = 0; i < 40; ++i)
        doubling.kernel.process(in, out, 128); // 40 × 128 frames: past the 50 ms fades
    EXPECT_EQ(doubling.engine.voiceFadeLevel(0), 0.0f);
    EXPECT_EQ(doubling.engine.voiceFadeLevel(1), 1.0f);
    EXPECT_EQ(doubling.engine.voiceFadeLevel(2), 0.0f);

    // The marker -2 differs from silence and from the 0.5 input, so writing either of them to the
    // output would show.
    std::vector<float> x(64, 0.5f), untouched(64, -2.0f), y = untouched;
    const float* inputs[] = {x.data(), x.data()};
    float* outputs[] = {y.data(), y.data(), y.data()};
    // The pointer arrays are long enough for the larger count of each pair. All three outputs
    // point at y, so one comparison covers every channel.
    for (const auto& [ins, outs] : {std::pair{2, 1}, std::pair{1, 3}})
    {
        doubling.kernel.prepare(ins, outs);
        doubling.kernel.process(inputs, outputs, 64);
        EXPECT_EQ(y, untouched) << ins << " in, " << outs << " out";
    }
}
