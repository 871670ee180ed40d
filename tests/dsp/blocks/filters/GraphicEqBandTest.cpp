/*
 * Checks when a band redesigns its section and what a redesign may change, measuring the resulting
 * gain at the band's centre frequency.
 */
#include "dsp/blocks/filters/GraphicEqBand.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include <cstring>

using QN::ZRB::TK::GraphicEQBand;

// Until a sample rate is set, the setters leave the section as init made it, passing input
// through.
TEST(GraphicEQBand, WithoutSampleRateOnlyStores)
{
    GraphicEQBand band;
    band.section.init();
    band.setQ(0.7f);
    band.setFrequency(1000.0f);
    band.setGain(6.0f);
    EXPECT_EQ(0.7f, band.q);
    EXPECT_EQ(1000.0f, band.frequency);
    EXPECT_EQ(6.0f, band.gainDb);
    EXPECT_EQ(0.0f, band.effectiveQ);
    EXPECT_EQ(1.0f, band.section.b[0]);
    EXPECT_EQ(0.0f, band.section.a[0]);
}

TEST(GraphicEQBand, DesignsAPeakWithACorrectedQ)
{
    GraphicEQBand band;
    band.section.init();
    band.setQ(0.7f);
    band.setGain(-9.0f);
    band.setFrequency(100.0f);
    // Setting the rate last must design from the values already stored.
    band.setSampleRate(48000.0f);
    EXPECT_NEAR(0.7f, band.effectiveQ, 0.001f);
    EXPECT_NEAR(-9.0, toDb(sectionMagnitudeAt(band.section, 100.0, 48000.0)), 0.01);

    // A marker in the state shows whether the redesign at the new frequency disturbs it.
    band.section.s[0] = 0.25f;
    band.setFrequency(16000.0f);
    // The correction widens the digital band towards Nyquist to keep the analogue bandwidth.
    EXPECT_LT(band.effectiveQ, 0.5f * band.q);
    EXPECT_NEAR(-9.0, toDb(sectionMagnitudeAt(band.section, 16000.0, 48000.0)), 0.01);
    EXPECT_EQ(0.25f, band.section.s[0]); // the state is untouched

    // The corrected Q must not depend on gain, so it stays exactly equal.
    const float corrected = band.effectiveQ;
    band.setGain(3.0f);
    EXPECT_EQ(corrected, band.effectiveQ);
    EXPECT_NEAR(3.0, toDb(sectionMagnitudeAt(band.section, 16000.0, 48000.0)), 0.01);
}
