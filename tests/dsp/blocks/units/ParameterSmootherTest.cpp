#include "dsp/blocks/units/ParameterSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

// A block times the smoothed value gives exactly the samples of stepping it once a sample: while it glides
// and once it has settled, where the block takes one gain, a zero keeping the sign the steps give it.
TEST(ParameterSmoother, BlockTimesTheSmoothedValueIsTheStepsSampleForSample)
{
    ParameterSmoother gain, steps;
    for (ParameterSmoother* s : {&gain, &steps})
    {
        s->setSampleRate(48000.0f);
        s->setTime(5.0f);
        s->current = 0.2f;
        s->target = 1.7f;
    }
    std::vector<float> x(64);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = i % 9 == 4 ? -0.0f : float(std::sin(0.3 * double(i)));
    for (int block = 0; block < 400; ++block)
    {
        std::vector<float> got = x;
        multiplyBySmoothed(got.data(), int(got.size()), gain);
        for (size_t i = 0; i < x.size(); ++i)
        {
            const float expected = x[i] * steps.next();
            ASSERT_EQ(got[i], expected) << "block " << block << ", sample " << i;
            ASSERT_EQ(std::signbit(got[i]), std::signbit(expected)) << "block " << block << ", sample " << i;
        }
        ASSERT_EQ(gain.current, steps.current);
    }
}
