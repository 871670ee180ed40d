#pragma once

#include <string>

namespace Platform
{

// What the host says about itself: the machine identifier the device classes
// are looked up by, and the number of processor cores.
struct HostMachine
{
    std::string identifier; // e.g. "x86_64", "aarch64"
    int cores = 1;
};

HostMachine currentHostMachine();

} // namespace Platform
