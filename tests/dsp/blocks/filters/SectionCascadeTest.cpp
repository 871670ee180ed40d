// A cascade run sample by sample equals one pass per section.
#include "dsp/blocks/filters/SectionCascade.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

TEST(SectionCascade, GivesTheOutputAndStateOfOnePassPerSectionInPlace)
{
    BiquadSection peak, separatePeak;
    FirstOrderSection lowpass, separateLowpass;
    designBiquadPeak(peak.b, peak.a, 1.0f, 6.0f, 900.0f, 2.0f, 48000.0f);
    designOnePoleLowpass(lowpass.b, lowpass.a, 1.0f, 3000.0f, 48000.0f);
    // Copied before a sample is played, so both pairs start from equal coefficients and equal
    // states.
    separatePeak = peak;
    separateLowpass = lowpass;

    std::vector<float> x(300);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.05f * float(i)) + (i % 7 == 0 ? 0.5f : 0.0f);
    std::vector<float> expected(x.size()), cascaded = x;
    for (size_t pos = 0; pos < x.size(); pos += 100) // three blocks: the states carry over
    {
        // The reference finishes the peak over the whole block before the low-pass starts,
        // rewriting expected in place, while the cascade takes each sample through both sections.
        separatePeak.process(x.data() + pos, expected.data() + pos, 100);
        separateLowpass.process(expected.data() + pos, expected.data() + pos, 100);
        processCascade(cascaded.data() + pos, cascaded.data() + pos, 100, peak, lowpass);
    }
    // Exact equality asks the cascade to do the same float operations on each sample as the two
    // passes.
    EXPECT_EQ(cascaded, expected);
    EXPECT_EQ(peak.s[0], separatePeak.s[0]);
    EXPECT_EQ(peak.s[1], separatePeak.s[1]);
    EXPECT_EQ(lowpass.s[0], separateLowpass.s[0]);
}
