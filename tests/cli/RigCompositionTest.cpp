#include "app/core/RigComposition.h"

#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "tests/dsp/engine/RealTimeGuard.h"
#include "tools/ToolRigParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#ifdef VANTOR_PACK_FILE
namespace
{
// The default rig of real models, composed as the front composes it, on the
// built pack at 48 kHz in blocks of 256, past its start-up mute and its first
// block, fed a sine.
struct DefaultRig
{
    DefaultRig()
    {
        QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
        bridge = composeRig(std::make_unique<OfflineAudioIO>(48000, 256));
        bridge->setSampleRate(48000.0f);
        bridge->setMaxBlockSize(256);
        bridge->applyDefaultModels(DspBridge::defaultModels(), true);
        bridge->endStartupMute();
        run(); // the first block takes the swaps in
    }

    // One block of the sine; a NaN in place of sample `nanAt` when it is in the block.
    void run(int nanAt = -1)
    {
        for (float& v : in)
            v = 0.3f * std::sin(0.02f * float(frame++));
        if (nanAt >= 0) in[size_t(nanAt)] = std::numeric_limits<float>::quiet_NaN();
        process();
    }

    void process()
    {
        float* inputs[1] = {in.data()};
        float* outputs[2] = {left.data(), right.data()};
        bridge->process(inputs, outputs, 1, 2, 256, nullptr);
    }

    float peak() const
    {
        float p = 0.0f;
        for (const float v : left)
            p = std::isfinite(v) ? std::max(p, std::abs(v)) : std::numeric_limits<float>::infinity();
        return p;
    }

    std::unique_ptr<DspBridge> bridge;
    std::vector<float> in = std::vector<float>(256);
    std::vector<float> left = std::vector<float>(256);
    std::vector<float> right = std::vector<float>(256);
    int64_t frame = 0;
};
} // namespace

TEST(RigComposition, TheDefaultRigOfRealModelsAllocatesNothingAndLocksNoMutex)
{
    DefaultRig rig;
    auto* tuner = dynamic_cast<RigParts::TunerUnitPart*>(rig.bridge->tunerUnit());
    ASSERT_NE(tuner, nullptr);
    ASSERT_NE(rig.bridge->precisionTuner(), nullptr);
    ASSERT_NE(rig.bridge->modelInSection(RigSection::amp), nullptr);
    ASSERT_NE(rig.bridge->modelInSection(RigSection::cab), nullptr);
    tuner->unit.setActive(true);
    {
        RealTimeGuard guard;
        for (int b = 0; b < 40; ++b)
        {
            if (b == 5)
            {
                rig.bridge->setParameter({Section(4), ParamId(0)}, 0.3f); // amp gain
                rig.bridge->setParameter({Section(5), ParamId(2)},
                                         0.4f); // a cabinet setting: the response is rebuilt
            }
            rig.run();
        }
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    EXPECT_GT(*std::max_element(rig.left.begin(), rig.left.end()), 0.0f);
}

TEST(RigComposition, TheDefaultRigKeepsPlayingAfterANonFiniteInputSample)
{
    DefaultRig rig;
    for (int b = 0; b < 8; ++b)
        rig.run();
    const float before = rig.peak();
    ASSERT_GT(before, 0.01f);
    for (int b = 0; b < 4; ++b)
    {
        rig.run(100);
        EXPECT_TRUE(std::isfinite(rig.peak())) << b;
    }
    for (int b = 0; b < 8; ++b)
        rig.run();
    EXPECT_GT(rig.peak(), 0.5f * before);
    EXPECT_LT(rig.peak(), 2.0f * before);
    EXPECT_EQ(rig.bridge->replacedInputSamples(), 4u);
}

TEST(RigComposition, TheRealCabinetRecoversFromAnOverflowingBlock)
{
    DefaultRig rig;
    rig.bridge->setBypass(Section::amp, true);
    for (int b = 0; b < 8; ++b)
        rig.run();
    const float before = rig.peak();
    ASSERT_GT(before, 0.01f);
    std::fill(rig.in.begin(), rig.in.end(), 3e38f); // finite, but the convolution sums overflow
    rig.process();
    EXPECT_EQ(rig.peak(), 0.0f);
    EXPECT_EQ(rig.bridge->sectionRecoveries(), 1u);
    for (int b = 0; b < 8; ++b)
        rig.run();
    EXPECT_GT(rig.peak(), 0.5f * before);
    EXPECT_LT(rig.peak(), 2.0f * before);
    EXPECT_EQ(rig.bridge->replacedInputSamples(), 0u);
}
#endif
