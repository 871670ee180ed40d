/*
 * Checks the triangle's exact samples at four per cycle, then that a phase reset and a new sample
 * rate each take effect.
 */
#include "dsp/blocks/units/TriangleLfo.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::TK::TriangleLfo;

TEST(TriangleLfo, RunsFromMinusOneToOneAndBack)
{
    TriangleLfo lfo;
    lfo.setSampleRate(4.0f);
    lfo.setRate(1.0f);
    // Cycles per sample: 1 Hz / 4 Hz = 0.25.
    EXPECT_FLOAT_EQ(0.25f, lfo.increment);
    std::vector<float> out(9);
    lfo.process(out.data(), 9);
    EXPECT_EQ((std::vector<float>{-1, 0, 1, 0, -1, 0, 1, 0, -1}), out);

    lfo.resetPhase();
    EXPECT_EQ(0.0f, lfo.phase());
    lfo.setSampleRate(8.0f); // keeps the rate in Hz
    EXPECT_FLOAT_EQ(0.125f, lfo.increment);
}
