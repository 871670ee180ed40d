#pragma once

#include <cmath>
#include <vector>

// One second of a plucked-string-like tone at 110 Hz: twelve harmonics at 1/k, the k-th decaying k times
// as fast. The input of the pitch benchmarks.
inline std::vector<float> pluckedTone(float sampleRate)
{
    std::vector<float> x(static_cast<size_t>(sampleRate));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = double(i) / sampleRate;
        double v = 0.0;
        for (int k = 1; k <= 12; ++k)
            v += std::exp(-t * k) * std::sin(6.283185307179586 * 110.0 * k * t) / k;
        x[i] = float(0.4 * v);
    }
    return x;
}
