// What every kernel of the boosters, the crusher and the blending fuzz keeps: in-place processing
// gives the output of distinct buffers, and an empty block changes nothing.
#include "dsp/effects/drive/CalderMixtelKernel.h"
#include "dsp/effects/drive/CrusherKernel.h"
#include "dsp/effects/drive/HaldenBoosterKernel.h"
#include "dsp/effects/drive/TrebleBoosterKernel.h"
#include "dsp/effects/drive/VarroBoosterKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 128;

template <typename Kernel> struct DriveKernelProtocol : ::testing::Test
{
    Kernel inPlace, distinct;
    void SetUp() override
    {
        for (Kernel* kernel : {&inPlace, &distinct})
            EffectTest::bringUp(*kernel, fs, block);
    }
};
using Kernels = ::testing::Types<HaldenBoosterKernel, VarroBoosterKernel, TrebleBoosterKernel, CrusherKernel,
                                 CalderMixtelKernel>;
TYPED_TEST_SUITE(DriveKernelProtocol, Kernels);
} // namespace

TYPED_TEST(DriveKernelProtocol, InPlaceMatchesDistinctBuffersAndAnEmptyBlockChangesNothing)
{
    const auto x = EffectTest::sine(440.0f, 0.4f, 4 * block, fs);
    const auto expected = EffectTest::run(this->distinct, x, block);

    std::vector<float> y = x;
    for (size_t pos = 0; pos < y.size(); pos += block)
    {
        this->inPlace.process(y.data() + pos, y.data() + pos, block);
        this->inPlace.process(y.data(), y.data(), 0); // would show in the next block's output
    }
    EXPECT_EQ(y, expected);
}
