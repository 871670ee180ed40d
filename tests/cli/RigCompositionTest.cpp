#include "cli/RigComposition.h"

#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/RigOwnParts.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#ifdef VANTOR_PACK_FILE
TEST(RigComposition, TheDefaultRigOfRealModelsAllocatesNothingAndLocksNoMutex)
{
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
    auto bridge = cli::composeRig(std::make_unique<OfflineAudioIO>(48000, 256));
    auto* tuner = dynamic_cast<RigParts::TunerUnitPart*>(bridge->tunerUnit());
    ASSERT_NE(tuner, nullptr);
    ASSERT_NE(bridge->precisionTuner(), nullptr);
    bridge->setSampleRate(48000.0f);
    bridge->setMaxBlockSize(256);
    bridge->applyDefaultModels(DspBridge::defaultModels(), true);
    bridge->endStartupMute();
    tuner->unit.setActive(true);
    ASSERT_NE(bridge->modelInSection(RigSection::amp), nullptr);
    ASSERT_NE(bridge->modelInSection(RigSection::cab), nullptr);

    std::vector<float> in(256), left(256), right(256);
    float* inputs[1] = {in.data()};
    float* outputs[2] = {left.data(), right.data()};
    int64_t frame = 0;
    const auto block = [&] {
        for (float& v : in)
            v = 0.3f * std::sin(0.02f * float(frame++));
        bridge->process(inputs, outputs, 1, 2, 256, nullptr);
    };
    block(); // the first block takes the swaps in
    {
        RealTimeGuard guard;
        for (int b = 0; b < 40; ++b)
        {
            if (b == 5)
            {
                bridge->setModelParameter(4, 0, 0.3f); // amp gain
                bridge->setModelParameter(5, 2, 0.4f); // a cabinet setting: the response is rebuilt
            }
            block();
        }
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.0f);
}
#endif
