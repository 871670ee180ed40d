// What every reverb of the effect library owes its owners: the same output for any host block, silence
// from silence, a tail that keeps to its decay control and a process call that never allocates.
#include "dsp/effects/reverb/hv4/HallReverb.h"
#include "dsp/effects/reverb/hv4/RoomReverb.h"
#include "dsp/effects/reverb/hv4/VNSpringReverb.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/reverb/hv4/Hv4EffectHarness.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

using namespace QN::ZRB::FX::HV4::Effects;
using namespace Hv4Harness;

namespace
{
// Holds no state: each test body runs once per type in Reverbs, with the effect as TypeParam, and
// builds its own instances. A reverb added to that list gets every test here.
template <typename Effect> class Hv4Reverb : public ::testing::Test
{
};
using Reverbs = ::testing::Types<HallReverb, RoomReverb, VNSpringReverb>;
TYPED_TEST_SUITE(Hv4Reverb, Reverbs);

constexpr float fs = 48000.0f;

// Brings the effect up with a maximum block of 64, whatever block size a test plays later.
template <typename Effect> std::unique_ptr<Effect> makeEffect(float rate = fs)
{
    auto effect = std::make_unique<Effect>();
    bringUp(*effect, rate);
    return effect;
}

// The seed is fixed, so each call yields the same signal. `frames` must not exceed `total`; the
// samples after it stay zero and leave room for the tail.
std::vector<float> noiseBurst(int frames, int total)
{
    std::vector<float> x(size_t(total), 0.0f);
    uint32_t state = 12345u;
    for (int i = 0; i < frames; ++i)
    {
        // Unsigned arithmetic wraps modulo 2^32, as the generator needs. The upper 24 bits fit a
        // float exactly and give 0 up to just under 1, so samples lie from -0.25 to just under
        // 0.25.
        state = state * 1664525u + 1013904223u;
        x[size_t(i)] = 0.5f * (float(state >> 8) / float(1u << 24) - 0.5f);
    }
    return x;
}
} // namespace

TYPED_TEST(Hv4Reverb, AnyHostBlockGivesTheSameOutput)
{
    const auto x = noiseBurst(2000, 12000);
    auto reference = makeEffect<TypeParam>();
    const Stereo whole = playMono(*reference, x, 64);
    // None of these sizes is a multiple of 64 except 4096, so sub-blocks fall at other places than
    // in the reference. The outputs must still match bit for bit.
    for (const int block : {1, 17, 333, 4096})
    {
        auto effect = makeEffect<TypeParam>();
        const Stereo split = playMono(*effect, x, block);
        EXPECT_EQ(split.left, whole.left) << block;
        EXPECT_EQ(split.right, whole.right) << block;
    }
}

TYPED_TEST(Hv4Reverb, SilenceStaysSilentAndAResetForgetsTheTail)
{
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
    {
        auto effect = makeEffect<TypeParam>(rate);
        const std::vector<float> silence(8000, 0.0f);
        const Stereo quiet = playMono(*effect, silence);
        EXPECT_EQ(EffectTest::peak(quiet.left) + EffectTest::peak(quiet.right), 0.0f) << rate;

        // The burst fills the whole run, so the reset comes while the reverb is still sounding.
        playMono(*effect, noiseBurst(4000, 4000));
        effect->reset();
        const Stereo after = playMono(*effect, silence);
        EXPECT_EQ(EffectTest::peak(after.left) + EffectTest::peak(after.right), 0.0f) << rate;
    }
}

TYPED_TEST(Hv4Reverb, SilenceBeforeTheFirstResetStaysSilent)
{
    // Built by hand because makeEffect would call reset.
    TypeParam effect;
    effect.setSampleRate(fs);
    effect.setMaxBlockSize(64);
    // Runs 4000 frames past TankLine::length, so that anything a line held from the start has time
    // to come round.
    const Stereo quiet = playMono(effect, std::vector<float>(TankLine::length + 4000, 0.0f));
    EXPECT_EQ(EffectTest::peak(quiet.left) + EffectTest::peak(quiet.right), 0.0f);
}

// The spring's tank is built at construction; the hall and the room pass their inputs until the rate
// builds their lines.
TYPED_TEST(Hv4Reverb, ProcessBeforeTheRateIsSafe)
{
    TypeParam effect;
    const auto x = noiseBurst(300, 300);
    const Stereo y = playMono(effect, x);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_TRUE(std::isfinite(y.left[i]) && std::isfinite(y.right[i])) << i;
    // The equality also shows that no dry/wet share is applied yet: the hall's default mix would
    // otherwise scale the input.
    if constexpr (!std::is_same_v<TypeParam, VNSpringReverb>)
    {
        EXPECT_EQ(y.left, x);
        EXPECT_EQ(y.right, x);
    }
}

TYPED_TEST(Hv4Reverb, ProcessAllocatesAndLocksNothing)
{
    auto effect = makeEffect<TypeParam>();
    const auto x = noiseBurst(3000, 3000);
    // All buffers are made before the guard, so that their allocations stay out of its counts.
    std::vector<float> l(x.size()), r(x.size());
    const float* in[2] = {x.data(), x.data()};
    float* out[2] = {l.data(), r.data()};
    RealTimeGuard guard;
    for (int round = 0; round < 4; ++round)
    {
        // In the hall, which ramps by 0.0002 per sample, a swing from 0 to 1 takes 5000 samples; a
        // round of 3000 ends at 0.6, still moving.
        effect->setParameter(0, round % 2 ? 1.0f : 0.0f); // coefficients follow while playing
        effect->setParameter(1, round % 2 ? 0.0f : 1.0f);
        effect->process(in, out, int(x.size()));
    }
    EXPECT_EQ(guard.allocations(), 0);
    EXPECT_EQ(guard.mutexLocks(), 0);
}
