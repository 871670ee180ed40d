#include "dsp/blocks/filters/DirectSectionRun.h"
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
        for (size_t pos = 0, size = 1; pos < pieces.size(); pos += size, size = size * 17 % 61 + 1)
        {
            DirectFirstOrderRun part(section, split);
            for (size_t i = pos; i < std::min(pos + size, pieces.size()); ++i)
                pieces[i] = part.tick(pieces[i]);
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

// The direct form is the section's filter to well below what a listener hears (-60 dB of difference),
// and runs split anywhere give exactly the samples of one whole run, so that every block split of a
// kernel that holds its memory sounds the same.
TEST(DirectBiquadRun, IsTheSectionAndGivesTheSameSamplesForAnySplit)
{
    struct Case
    {
        float p0, p1, p2, q0, q1, q2, fs;
    };
    // A high-pass with poles at 50 Hz and 1.8 kHz, a resonant low-pass near 5 kHz, a band-pass at 96 kHz.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 11309.733f * 314.15927f, 11309.733f + 314.15927f, 1.0f, 48000.0f},
        {1e9f, 0.0f, 0.0f, 1e9f, 3162.0f, 1.0f, 44100.0f},
        {0.0f, 2000.0f, 0.0f, 4e7f, 2000.0f, 1.0f, 96000.0f}};
    for (const Case& c : cases)
    {
        BiquadSection section;
        section.init();
        bilinearSecondOrder(section.b, section.a, c.p0, c.p1, c.p2, c.q0, c.q1, c.q2, c.fs);
        std::vector<float> x(2000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = float(std::sin(0.013 * double(i)) + (i % 97 == 3 ? 0.8 : 0.0) + 0.2);
        std::vector<float> reference = x;
        section.process(reference.data(), reference.data(), int(reference.size()));

        // One run over the whole input, then runs of 1, 2, 3, 15, 16, 17, 33 and 64 samples in turn.
        const auto filtered = [&](std::vector<float> y, bool inPieces)
        {
            static constexpr size_t sizes[] = {1, 2, 3, 15, 16, 17, 33, 64};
            BiquadMemory memory;
            for (size_t pos = 0, k = 0; pos < y.size(); ++k)
            {
                const size_t end = inPieces ? std::min(pos + sizes[k % 8], y.size()) : y.size();
                DirectBiquadRun run(section, memory);
                for (; pos < end; ++pos)
                    y[pos] = run.tick(y[pos]);
                run.keep(memory);
            }
            return y;
        };
        const std::vector<float> once = filtered(x, false), pieces = filtered(x, true);
        double difference = 0.0, level = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_EQ(pieces[i], once[i]) << "sample " << i;
            difference += std::pow(double(once[i]) - reference[i], 2.0);
            level += std::pow(double(reference[i]), 2.0);
        }
        EXPECT_LT(10.0 * std::log10(difference / level), -60.0) << "fs " << c.fs;
    }
}
