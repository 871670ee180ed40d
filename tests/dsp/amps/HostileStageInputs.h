#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace AmpTest
{
struct HostileInput
{
    std::string name;
    std::vector<float> samples;
};

// Inputs a power stage must survive: a ±1e6 square (half period in samples), a DC step at the given
// level, and a run of NaN, +inf and -inf; each `length` samples long.
inline std::vector<HostileInput> hostileStageInputs(int halfPeriod, float dcLevel, std::size_t length)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<HostileInput> inputs{{"full-scale square", std::vector<float>(length)},
                                     {"DC step", std::vector<float>(length, dcLevel)},
                                     {"non-finite samples", std::vector<float>(length)}};
    for (std::size_t t = 0; t < length; ++t)
    {
        inputs[0].samples[t] = (t / std::size_t(halfPeriod)) % 2 == 0 ? 1e6f : -1e6f;
        inputs[2].samples[t] = t % 3 == 0 ? nan : (t % 3 == 1 ? inf : -inf);
    }
    return inputs;
}
} // namespace AmpTest
