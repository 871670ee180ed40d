// A designer run into a section gives the designer's coefficients and leaves the state alone.
#include "dsp/blocks/filters/SectionDesign.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::TK;

TEST(SectionDesign, TheSectionTakesTheDesignersCoefficientsAndKeepsItsState)
{
    BiquadSection peak;
    // Nonzero state words, so a design that cleared or overwrote them would fail the state checks
    // below.
    peak.s[0] = 0.25f;
    peak.s[1] = -0.5f;
    designSection(peak, designBiquadPeak, 0.5f, 6.0f, 1000.0f, 0.7f, 48000.0f);
    float b[3], a[2];
    designBiquadPeak(b, a, 0.5f, 6.0f, 1000.0f, 0.7f, 48000.0f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(peak.b[k], b[k]);
    EXPECT_EQ(peak.a[0], a[0]);
    EXPECT_EQ(peak.a[1], a[1]);
    EXPECT_EQ(peak.s[0], 0.25f);
    EXPECT_EQ(peak.s[1], -0.5f);

    // The same helper with a double section and a designer of fewer arguments: what follows the
    // designer is passed on to it, here giving two b and one a coefficients.
    FirstOrderSectionD lowpass;
    designSection(lowpass, designOnePoleLowpassD, 1.0f, 500.0f, 48000.0f);
    double bd[2], ad[1];
    designOnePoleLowpassD(bd, ad, 1.0f, 500.0f, 48000.0f);
    EXPECT_EQ(lowpass.b[1], bd[1]);
    EXPECT_EQ(lowpass.a[0], ad[0]);
}
