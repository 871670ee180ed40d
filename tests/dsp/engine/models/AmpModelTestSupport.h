/*
 * Provides static helpers that build a test signal, ready an amp, play the signal through it and
 * measure the result. A test passes its amp through bringUp before render; the helpers keep no
 * state, so whatever carries over between renders lives in the amp.
 */
#pragma once

#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/ModelBase.h"
#include "dsp/engine/models/FlexiAmpModel.h"

#include "tests/dsp/blocks/convolution/TestPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// Driving an amp model as the rig engine does, on a pack that holds a small
// spring response, with three plucked notes.
struct AmpModelTest : ::testing::Test
{
    static constexpr float fs = 48000.0f;
    static constexpr int block = 256;

    static void registerSpringPack(const std::string& tag)
    {
        std::vector<float> spring(2000, 0.0f);
        // 38 decaying spikes, from about 0.38 at sample 30 to 0.014 at sample 1991.
        for (size_t i = 30; i < spring.size(); i += 53)
            spring[i] = 0.4f * std::exp(-float(i) / 600.0f);
        const auto dir = testpacks::scratchDir(tag);
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(
            dir / (tag + ".pak"), testpacks::packOf({{Models::FlexiAmpModel::springReverbName,
                                                      testpacks::monoWav(spring, 24000)}})));
    }

    // The rig engine's calling order up to the first block.
    static void bringUp(Models::ModelBase& amp, int index, bool oversampling, bool lowPower = false,
                        float rate = fs)
    {
        amp.setModelIndex(index);
        amp.setLowPower(lowPower);
        amp.create();
        amp.setFullQuality(true);
        amp.prepare();
        amp.setSampleRate(rate);
        amp.setMaxBlockSize(block);
        amp.setOversampling(oversampling);
        amp.reset();
        amp.setTempo(120.0f);
        amp.resetAllParametersToDefault();
        // Comes last so that any defaults still queued are in force before the first block.
        amp.applyQueuedParameters();
    }

    static std::vector<float> pluck(int n)
    {
        std::vector<float> x(static_cast<size_t>(n), 0.0f);
        for (int note = 0; note < 3; ++note)
        {
            const float hz = 110.0f * std::pow(2.0f, float(note * 5) / 12.0f);
            // Each note rings to the end over the later ones: with n = 24000 they start at 0, 8000
            // and 16000, at 110, 147 and 196 Hz.
            for (int i = note * n / 3; i < n; ++i)
            {
                const float t = float(i - note * n / 3) / fs;
                x[size_t(i)] +=
                    0.3f * std::sin(2.0f * std::numbers::pi_v<float> * hz * t) * std::exp(-3.0f * t);
            }
        }
        return x;
    }

    static std::vector<float> render(Models::ModelBase& amp, std::vector<float> x)
    {
        std::vector<float> y(x.size());
        for (size_t pos = 0; pos < x.size(); pos += block)
        {
            // The last block may be short: 24000 samples make 93 full blocks and one of 192.
            const int n = int(std::min<size_t>(block, x.size() - pos));
            amp.applyQueuedParameters();
            // Both channels read one input and write one output buffer, so the result is mono.
            amp.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
        }
        return y;
    }

    // The largest magnitude, or infinity when a sample is not finite.
    static float peakOf(const std::vector<float>& y)
    {
        float peak = 0.0f;
        for (float v : y)
        {
            // std::max(peak, NaN) returns peak, so without this test a NaN would go unnoticed.
            if (!std::isfinite(v)) return INFINITY;
            peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }
};
