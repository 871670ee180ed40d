/*
 * Steps three low-frequency oscillators with increments and periods coarse enough that each
 * expected sample can be worked out by hand. The tests also change rate, period or phase between
 * runs, to show what state is kept.
 */
#include "dsp/blocks/units/SawtoothLfo.h"
#include "dsp/blocks/units/ScaledTriangleLfo.h"
#include "dsp/blocks/units/TableLfo.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::TK;

TEST(ScaledTriangleLfo, RunsBetweenItsAmplitudes)
{
    ScaledTriangleLfo lfo;
    lfo.setRate(1.0f); // no sample rate yet: no increment
    EXPECT_EQ(0.0f, lfo.increment);
    lfo.setSampleRate(4.0f);
    lfo.amplitude = 1.0f;
    std::vector<float> out(6);
    lfo.process(out.data(), 6);
    // At 1 Hz and 4 samples a second the phase moves 0.25 a sample: lowest at 0, highest at 0.5,
    // wrapped at the fifth sample.
    EXPECT_EQ((std::vector<float>{-1, 0, 1, 0, -1, 0}), out);
    lfo.setSampleRate(8.0f); // the rate in Hz stays
    EXPECT_FLOAT_EQ(0.125f, lfo.increment);
    lfo.amplitude = 0.5f;
    // Half a cycle is the peak, so one sample shows the new amplitude.
    lfo.phase = 0.5f;
    lfo.process(out.data(), 1);
    EXPECT_EQ(0.5f, out[0]);
}

TEST(SawtoothLfo, RestartsAtMinusOne)
{
    SawtoothLfo lfo;
    lfo.increment = 0.25f;
    std::vector<float> out(7);
    lfo.process(out.data(), 7);
    // The output climbs by twice the increment and 1 is still played before the restart, so this
    // cycle lasts five samples.
    EXPECT_EQ((std::vector<float>{-1, -0.5f, 0, 0.5f, 1, -1, -0.5f}), out);
}

TEST(TableLfo, CounterPeriodAndOffset)
{
    TableLfo lfo;
    std::vector<float> ramp(101);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 100.0f;
    lfo.waveform.setTable(ramp.data(), 101, 0.0f, 1.0f, 1.0f, 1.0f);
    lfo.setPeriod(100);
    for (int i = 0; i < 10; ++i)
        lfo.next();
    // The ten calls before used counters 0 to 9, so this one reads entry 10 of the ramp.
    EXPECT_NEAR(0.1f, lfo.next(), 1e-6f);
    lfo.setHalfPeriodOffset(true);
    EXPECT_NEAR(0.61f, lfo.next(), 1e-6f); // 50 steps ahead of the counter 11

    lfo.setHalfPeriodOffset(false);
    lfo.counter = 73;
    lfo.setPeriod(50);
    // A counter beyond the shorter period is wrapped into it, 73 - 50 = 23; a period of 0 then
    // leaves it alone.
    EXPECT_EQ(23, lfo.counter);
    lfo.setPeriod(0);
    EXPECT_EQ(23, lfo.counter);

    lfo.setPeriod(4);
    lfo.resetPhase();
    std::vector<float> out(5);
    lfo.process(out.data(), 5);
    EXPECT_FLOAT_EQ(0.0f, out[0]);
    EXPECT_FLOAT_EQ(0.75f, out[3]);
    EXPECT_FLOAT_EQ(0.0f, out[4]); // wrapped
}
