#include "dsp/amps/framework/SpringReverbSend.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr int block = 256;

// A low-power reverb: its combs ring without a response from the pack.
void start(QN::ZRB::TK::SpringReverbStage& reverb)
{
    reverb.init("ZRBResLegacy/SpringReverbs/NoSuchSpring.wav");
    reverb.setSampleRate(48000.0f);
    reverb.setMaxBlockSize(block);
    reverb.setLowPowerMode(true);
}

// One block of out through the send at the level.
std::vector<float> send(QN::ZRB::TK::SpringReverbStage& reverb, std::vector<float> out, float level)
{
    std::vector<float> scratch(out.size());
    addReverbSend(reverb, out.data(), scratch.data(), int(out.size()), level);
    return out;
}
} // namespace

// The send adds the reverb's wet block at the level; at level 0 the reverb neither runs nor forgets, so
// raising the level again resumes its tail where it stopped.
TEST(SpringReverbSend, ALevelOfZeroPausesTheTailAndRaisingItResumes)
{
    std::vector<float> impulse(block, 0.0f), silence(block, 0.0f);
    impulse[0] = 1.0f;

    QN::ZRB::TK::SpringReverbStage paused, straight;
    start(paused);
    start(straight);
    send(paused, impulse, 0.5f);
    send(straight, impulse, 0.5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(send(paused, silence, 0.0f), silence) << "level 0 adds nothing";
    float energy = 0.0f;
    for (int i = 0; i < 16; ++i)
    {
        const auto resumed = send(paused, silence, 0.5f);
        ASSERT_EQ(resumed, send(straight, silence, 0.5f)) << "block " << i;
        for (const float v : resumed)
            energy += v * v;
    }
    EXPECT_GT(energy, 1e-6f) << "the tail still rings";
}
