#pragma once

#include <cstddef>
#include <vector>

// A delay's time, free or synced, and the delay in samples it must give: the cases the delay kernels'
// timing tests share.
namespace EchoTime
{

struct Case
{
    const char* name;
    float ms;
    bool sync;
    int division, type;
    float bpm;
    size_t delay; // samples
};

template <typename Kernel> void apply(Kernel& kernel, const Case& c)
{
    kernel.setTime(c.ms);
    kernel.setTempoSync(c.division, c.type, c.bpm);
    kernel.setBpmSync(c.sync ? 1.0f : 0.0f);
}

inline std::vector<float> impulse(size_t frames)
{
    std::vector<float> x(frames);
    x[0] = 1.0f;
    return x;
}

} // namespace EchoTime
