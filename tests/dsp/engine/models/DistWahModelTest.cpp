// The distortion wah's row: its pedal and tilt, and what its switches and the pedal's range reach.
#include "dsp/effects/circuit/VarroDistWahKernel.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/models/KernelModel.h"

#include <gtest/gtest.h>

TEST(DistWahModel, ThePedalIsParameterZeroShownZeroToTenAndPlayedOneToTenAndTiltFollowsItsSwitch)
{
    auto model = Models::createEffectModel(28);
    ASSERT_NE(model, nullptr);
    model->create();
    model->resetAllParametersToDefault();
    model->applyQueuedParameters();
    const auto* kernel = dynamic_cast<Models::KernelModel<VarroDistWahKernel>&>(*model).dsp();
    EXPECT_EQ(model->pedalParameterId(), 0);
    EXPECT_FALSE(model->usesTilt());
    EXPECT_FLOAT_EQ(kernel->pedal, 1.0f + 9.0f * 0.45f); // display 4.5
    EXPECT_TRUE(kernel->distortionOn);                   // "Dist Bypass" 1 turns it on

    model->setParameterNormalized(4, 1.0f);
    model->setParameterNormalized(0, 0.0f);
    model->setParameterNormalized(6, 0.0f);
    model->applyQueuedParameters();
    EXPECT_TRUE(model->usesTilt());
    EXPECT_EQ(kernel->pedal, 1.0f);
    EXPECT_FALSE(kernel->distortionOn);
    model->setParameterNormalized(0, 1.0f);
    model->applyQueuedParameters();
    EXPECT_EQ(kernel->pedal, 10.0f);
}
