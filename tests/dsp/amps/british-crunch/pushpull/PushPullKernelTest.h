#pragma once

#include "dsp/amps/framework/AmpSpec.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

// What the tests of the two push-pull heads share: a kernel as the rig starts it and blocks through it.
namespace PushPullKernelTest
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

// Prepared at 48 kHz with the rig's oversampling on.
template <typename Kernel> std::unique_ptr<Kernel> started()
{
    auto k = std::make_unique<Kernel>();
    k->prepare(QN::ZRB::FX::VN3::AmpSpec{.sampleRate = fs, .maximumBlockSize = block, .oversampling = true});
    return k;
}

template <typename Kernel> std::vector<float> run(Kernel& k, const std::vector<float>& x)
{
    std::vector<float> y(x.size());
    for (size_t at = 0; at < x.size(); at += block)
        k.process(x.data() + at, y.data() + at, int(std::min<size_t>(block, x.size() - at)));
    return y;
}

// The level change, in dB, of a quiet tone at hz between a kernel set by `low` and one set by `high`
// (each given a fresh kernel), measured after half a second.
template <typename Kernel, typename Set> double liftDb(float hz, float amplitude, Set low, Set high)
{
    double level[2];
    for (int up = 0; up < 2; ++up)
    {
        auto k = started<Kernel>();
        (up ? high : low)(*k);
        level[up] = EffectTest::amplitudeAt(run(*k, EffectTest::sine(hz, amplitude, 24000, fs)), hz, fs, 12000);
    }
    return EffectTest::decibels(level[1] / level[0]);
}
} // namespace PushPullKernelTest
