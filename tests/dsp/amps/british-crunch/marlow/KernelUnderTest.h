#pragma once

#include "tests/dsp/effects/EffectTestSupport.h"

#include <functional>
#include <memory>
#include <vector>

// A kernel brought up at 48 kHz in blocks of 64, set up by a test and reset, and what the test reads of it.
template <typename Kernel> struct KernelUnderTest
{
    static constexpr float fs = 48000.0f;
    static constexpr int block = 64;
    using Setup = std::function<void(Kernel&)>;

    static std::unique_ptr<Kernel> make(const Setup& setup)
    {
        auto k = std::make_unique<Kernel>();
        EffectTest::bringUp(*k, fs, block);
        setup(*k);
        k->reset();
        return k;
    }

    static std::vector<float> render(const Setup& setup, const std::vector<float>& x)
    {
        return EffectTest::run(*make(setup), x, block);
    }

    // The amplitude of a sine at hz over the second half of a quarter second.
    static double levelAt(const Setup& setup, float hz, float amplitude)
    {
        const auto x = EffectTest::sine(hz, amplitude, int(fs / 4), fs);
        return EffectTest::amplitudeAt(render(setup, x), hz, fs, x.size() / 2);
    }
};
