/*
 * Describes the machine from uname and the hardware thread count; an unknown count (0) becomes 1
 * core.
 */
#include "platform/HostMachine.h"

#include <sys/utsname.h>
#include <thread>

namespace platform
{

HostMachine currentHostMachine()
{
    HostMachine host;
    utsname name{};
    if (uname(&name) == 0) host.identifier = name.machine;
    host.cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return host;
}

} // namespace platform
