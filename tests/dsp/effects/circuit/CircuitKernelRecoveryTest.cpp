#include "dsp/effects/circuit/WendoDistKernel.h"
#include "dsp/effects/circuit/WendoOctaveKernel.h"
#include "dsp/effects/circuit/WendoOverdriveKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

// A non-finite input sample does not latch into a circuit's states: the kernel returns to its rest and
// then plays as a freshly reset one, with oversampling on and off.
template <typename Kernel> class CircuitKernelRecovery : public ::testing::Test
{
};
using CircuitKernels = ::testing::Types<WendoDistKernel, WendoOverdriveKernel, WendoOctaveKernel>;
TYPED_TEST_SUITE(CircuitKernelRecovery, CircuitKernels);

TYPED_TEST(CircuitKernelRecovery, ANonFiniteInputDoesNotLatch)
{
    constexpr float fs = 48000.0f;
    for (bool oversampled : {false, true})
        for (float poison : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        {
            TypeParam hit, fresh;
            for (TypeParam* k : {&hit, &fresh})
            {
                EffectTest::prepareKernel(*k, fs);
                k->setOversampling(oversampled);
            }
            EXPECT_EQ(EffectTest::firstFaultAfterPoison(hit, fresh, poison, EffectTest::sine(330.0f, 0.2f, 2048, fs)),
                      -1)
                << oversampled;
        }
}
