#pragma once

#include "tests/dsp/effects/EffectTestSupport.h"

#include <memory>

// Running the JC-type kernels and their channel at 48 kHz in blocks of 256.
namespace JcTest
{
using EffectTest::amplitudeAt;
using EffectTest::decibels;
using EffectTest::sine;

constexpr float fs = 48000.0f;
constexpr int block = 256;

// A kernel started as the rig starts it, its reverb off, the chorus/vibrato at `mode` and `depth`.
template <typename Kernel> std::unique_ptr<Kernel> started(float mode, float depth = 0.5f)
{
    auto k = std::make_unique<Kernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(fs);
    k->setVibratoChorusMode(mode);
    k->setDepth(depth);
    k->setReverb(0.0f);
    k->reset();
    return k;
}
} // namespace JcTest
