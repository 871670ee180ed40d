#pragma once

#include <algorithm>
#include <vector>

namespace QN::ZRB::TK
{

// One oscilloscope frame of the precision tuner: up to `capacity` points.
struct TunerWaveFrame
{
    static constexpr int capacity = 5000;

    std::vector<float> samples = std::vector<float>(capacity, 0.0f);
    int count = 0;

    // Copies count points (at most capacity) and zero-fills the rest.
    void assign(const float* points, int n)
    {
        count = std::clamp(n, 0, capacity);
        std::copy(points, points + count, samples.begin());
        std::fill(samples.begin() + count, samples.end(), 0.0f);
    }
};

} // namespace QN::ZRB::TK
