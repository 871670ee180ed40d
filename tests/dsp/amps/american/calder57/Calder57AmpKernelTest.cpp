#include "dsp/amps/american/Calder57CustomPellinKernel.h"
#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"
#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpKernel.h"
#include "dsp/amps/american/calder57/Calder57CustomTessaAmpKernel.h"
#include "dsp/amps/american/calder57/Calder57CustomVardenKernel.h"
#include "dsp/amps/american/calder57/Calder57RookleyKernel.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbKernel.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;

namespace
{
template <typename Kernel> struct Calder57AmpKernelTest : ::testing::Test
{
};
using Kernels =
    ::testing::Types<Calder57CustomPellinKernel, Calder57RookleyKernel, Calder57CustomVardenKernel,
                     Calder57CustomTessaAmpKernel, Calder65OrielReverbKernel, Calder57CustomCorvaneAmpKernel,
                     Calder53BrolloKernel>;
TYPED_TEST_SUITE(Calder57AmpKernelTest, Kernels);
} // namespace

// Oversampling: the preamp half at 4x up to 48 kHz and 2x up to 96 kHz, the power half at 2x up to
// 96 kHz; above that both keep their codes (the preamp's code from construction); off is 1x for both.
TYPED_TEST(Calder57AmpKernelTest, OversamplingCodesFollowTheRate)
{
    const int initial = TypeParam().preampOversamplingCode();
    const struct
    {
        float rate;
        bool on;
        int preamp, power;
    } cases[] = {{44100.0f, true, 2, 1},
                 {88200.0f, true, 1, 1},
                 {192000.0f, true, initial, 0},
                 {48000.0f, false, 0, 0}};
    for (const auto& c : cases)
    {
        TypeParam k;
        k.prepare();
        k.setMaxBlockSize(256);
        k.setSampleRate(c.rate);
        k.setOversampling(c.on);
        EXPECT_EQ(k.preampOversamplingCode(), c.preamp) << c.rate;
        EXPECT_EQ(k.powerOversamplingCode(), c.power) << c.rate;
    }
}
