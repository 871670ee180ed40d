/*
 * Feeds one test signal through a FirstOrderSection, through a single DirectFirstOrderRun and
 * through many short runs that hand a FirstOrderMemory on from one to the next, then compares
 * samples and final memories for a low-pass and a high-pass.
 */
#include "dsp/blocks/filters/DirectFirstOrderRun.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

// The direct form is the section's filter to float rounding, and runs split anywhere give exactly the
// samples of one whole run: each sample takes the same sums wherever a run starts.
TEST(DirectFirstOrderRun, IsTheSectionAndGivesTheSameSamplesForAnySplit)
{
    for (const bool high : {false, true})
    {
        FirstOrderSection section;
        section.init();
        float b[2], a[1];
        if (high)
            designOnePoleHighpass(b, a, 1.0f, 7.0f, 48000.0f);
        else
            designOnePoleLowpass(b, a, 1.0f, 300.0f, 48000.0f);
        section.setCoefficients(b, a);
        std::vector<float> x(700);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = float(std::sin(0.013 * double(i)) + (i % 97 == 3 ? 0.8 : 0.0) + 0.2);
        std::vector<float> reference = x;
        section.process(reference.data(), reference.data(), int(reference.size()));

        FirstOrderMemory whole, split;
        std::vector<float> once = x, pieces = x;
        DirectFirstOrderRun run(section, whole);
        for (float& v : once)
            v = run.tick(v);
        run.keep(whole);
        // Each step advances by the old size before choosing the next: 1, 18, 2, 35, 47, 7 and so
        // on. The remainder plus one stays within 1 to 61, so pos always moves on.
        for (size_t pos = 0, size = 1; pos < pieces.size(); pos += size, size = size * 17 % 61 + 1)
        {
            DirectFirstOrderRun part(section, split);
            for (size_t i = pos; i < std::min(pos + size, pieces.size()); ++i)
                pieces[i] = part.tick(pieces[i]);
            // Without this write-back the next run would start from stale memory, and its samples
            // could no longer match the whole run.
            part.keep(split);
        }
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_EQ(pieces[i], once[i]) << "sample " << i;
            ASSERT_NEAR(once[i], reference[i], 1e-5f) << "sample " << i;
        }
        EXPECT_EQ(split.input, whole.input);
        EXPECT_EQ(split.output, whole.output);
    }
}
