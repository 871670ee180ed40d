#pragma once

// Plays an input signal through a core's engine as its audio thread would, block by block.
#include "app/core/AppManager.h"

#include <cmath>
#include <functional>
#include <vector>

inline void playInput(AppManager& core, double seconds, const std::function<float()>& nextSample)
{
    constexpr int block = 256;
    std::vector<float> input(block), left(block), right(block);
    const double rate = core.dspBridge().currentSampleRate();
    for (int done = 0; done < int(seconds * rate); done += block)
    {
        for (float& v : input)
            v = nextSample();
        float* inputs[1] = {input.data()};
        float* outputs[2] = {left.data(), right.data()};
        core.dspBridge().process(inputs, outputs, 1, 2, block, nullptr);
    }
}

// A sine of `amplitude` at `hz`, continuing its phase from call to call of the returned function.
inline std::function<float()> sineAt(const AppManager& core, double hz, float amplitude)
{
    const double step = 2.0 * 3.14159265358979323846 * hz / core.dspBridge().currentSampleRate();
    return [step, amplitude, phase = 0.0]() mutable {
        const float v = amplitude * float(std::sin(phase));
        phase += step;
        return v;
    };
}
