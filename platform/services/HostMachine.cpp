/*
 * Fills a HostMachine from uname and the standard library.
 */
#include "platform/services/HostMachine.h"

#include <sys/utsname.h>
#include <thread>

namespace Platform
{

HostMachine currentHostMachine()
{
    HostMachine host;
    utsname name{};
    if (uname(&name) == 0) host.identifier = name.machine;
    // hardware_concurrency gives 0 when the count is unknown; that becomes 1.
    host.cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return host;
}

} // namespace Platform
