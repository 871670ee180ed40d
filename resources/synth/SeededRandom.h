#pragma once

#include <cstdint>
#include <random>

namespace Resources
{

// A reproducible source of numbers: the same seed gives the same sequence on every platform.
class SeededRandom
{
public:
    explicit SeededRandom(uint32_t seed) : engine(seed) {}

    double uniform(double low, double high) { return low + (high - low) * (double(engine()) / 4294967296.0); }
    // Roughly normal with unit variance (sum of four uniforms).
    double gaussian()
    {
        double sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += uniform(-1.0, 1.0);
        return sum * 0.8660254;
    }

private:
    std::mt19937 engine;
};

} // namespace Resources
