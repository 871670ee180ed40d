#pragma once

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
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

    // A tone control and the frequency of the band it names.
    struct Band
    {
        const char* name;
        void (Kernel::*set)(float);
        float hz;
    };

    // Each control turned from 1 to 10 lifts its band by more than minDb, for a small signal (amplitude)
    // on the kernel as `base` sets it up.
    static void expectControlsLiftTheirBands(std::span<const Band> bands, const Setup& base, float amplitude,
                                             double minDb)
    {
        for (const Band& band : bands)
        {
            const auto at = [&](float x) { return [&base, &band, x](Kernel& k) { base(k); (k.*band.set)(x); }; };
            EXPECT_GT(EffectTest::decibels(levelAt(at(1.0f), band.hz, amplitude) / levelAt(at(0.1f), band.hz, amplitude)),
                      minDb)
                << band.name;
        }
    }
};
