/*
 * A `DspBridge` with an empty model factory set still creates a feedback killer, using the maker
 * that `addRigOwnParts` put into the parts before they were moved in.
 */
#include "dsp/engine/RigOwnParts.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/OfflineAudioIO.h"

#include <gtest/gtest.h>

TEST(RigOwnParts, TheEngineMakesItsOwnFeedbackKiller)
{
    RigParts::Set parts;
    RigParts::addRigOwnParts(parts);
    ASSERT_TRUE(parts.makeFeedbackKiller);

    DspBridge rig(std::make_unique<OfflineAudioIO>(48000, 256), std::move(parts), ModelFactorySet{});
    rig.setSampleRate(48000.0f);
    rig.setMaxBlockSize(256);
    rig.createFeedbackKiller();
    EXPECT_NE(rig.feedbackKiller(), nullptr);
}
