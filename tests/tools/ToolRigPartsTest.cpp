/*
 * Builds a rig from the tool parts and runs audio blocks through it, once for the tuner and once
 * for the live metronome click. Each test takes a pointer to the concrete part before the parts
 * are moved into the rig, because the controls and results it needs are reached through that part.
 */
#include "tools/ToolRigParts.h"

#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "tests/dsp/engine/RigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

TEST(ToolRigParts, TheRigRunsTheEverydayTunerAndMutesItWhenAsked)
{
    RigParts::Set parts;
    RigParts::addToolRigParts(parts);
    auto* unitPart = dynamic_cast<RigParts::TunerUnitPart*>(parts.tunerUnit.get());
    ASSERT_NE(unitPart, nullptr);
    ASSERT_NE(parts.precisionTuner, nullptr);

    // The move hands over ownership and leaves the part objects where they are, so unitPart stays
    // usable while the rig lives.
    DspBridge rig(std::make_unique<OfflineAudioIO>(48000, 256), std::move(parts), ModelFactorySet{});
    rig.setSampleRate(48000.0f);
    rig.setMaxBlockSize(256);

    auto& unit = unitPart->unit;
    unit.setActive(true);
    std::vector<float> block(256);
    for (int b = 0; b < 400; ++b)
    {
        for (int i = 0; i < 256; ++i)
            block[size_t(i)] =
                0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 110.0f * float(b * 256 + i) / 48000.0f);
        rig.processTuner(block.data(), 256);
    }
    int note = -1;
    float cents = 0.0f;
    ASSERT_TRUE(unit.getNote(&note, &cents));
    EXPECT_EQ(note, 0); // A (the tuner counts from A)
    EXPECT_LT(std::fabs(cents), 10.0f);

    unit.setMute(true);
    // The block is processed in place, so muting has to show as zeros in the caller's own buffer.
    rig.processTuner(block.data(), 256);
    for (float v : block)
        ASSERT_EQ(v, 0.0f);
}

TEST(ToolRigParts, TheLiveClickPlaysIntoTheRigsOutputOnTheBeat)
{
    RigParts::Set parts;
    RigParts::addToolRigParts(parts);
    auto* live = dynamic_cast<RigParts::MetronomeClickPart*>(parts.toolMetronome.get());
    ASSERT_NE(live, nullptr);
    ASSERT_NE(dynamic_cast<RigParts::MetronomeClickPart*>(parts.studioMetronome.get()), nullptr);
    ASSERT_TRUE(live->click.loadSample(VANTOR_RESOURCE_FOLDER "/El_Sticks_noaccent.wav"));

    RigTest::Rig rig(256, std::move(parts));
    rig.skipStartupMute();
    // With silent input, a non-zero output sample can be put down to the click.
    std::fill(rig.input.begin(), rig.input.end(), 0.0f);
    live->click.resetFirstBeat();
    live->click.setEnabled(true);
    std::vector<int> onsets;
    // Far enough back for a sound at frame 0 to count as an onset.
    int lastSounding = -100000;
    // 174 blocks make 44544 frames: past the click at 44100 and short of the one at 66150.
    for (int b = 0; b < 2 * 22050 / 256 + 2; ++b)
    {
        rig.run();
        for (int i = 0; i < 256; ++i)
            if (rig.output[0][size_t(i)] != 0.0f)
            {
                // A sound after 0.1 s of silence starts a click.
                if (b * 256 + i - lastSounding > 4410) onsets.push_back(b * 256 + i);
                lastSounding = b * 256 + i;
            }
    }
    EXPECT_EQ(onsets, (std::vector<int>{0, 22050, 44100}));
}
