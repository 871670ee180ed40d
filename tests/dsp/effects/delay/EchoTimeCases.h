#pragma once

#include <cstddef>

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

} // namespace EchoTime
