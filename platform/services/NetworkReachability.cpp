/*
 * Reduces the system's interface list to one connection status. The list is gathered first and
 * then judged by a function that makes no system calls, so the rule also works on a hand-made
 * list.
 */
#include "platform/services/NetworkReachability.h"

#include <algorithm>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Platform::NetworkReachability
{
namespace
{
bool isWideArea(const std::string& name)
{
    for (const char* prefix : {"wwan", "ppp", "rmnet", "usb"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}
} // namespace

int statusOf(const std::vector<Interface>& interfaces)
{
    int status = 0;
    // The best link wins: a cellular link (1) beside a wired one (2) gives 2.
    for (const Interface& i : interfaces)
        if (i.up && !i.loopback && i.hasAddress) status = std::max(status, isWideArea(i.name) ? 1 : 2);
    return status;
}

std::vector<Interface> currentInterfaces()
{
    std::vector<Interface> interfaces;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which reads as status 0.
    if (::getifaddrs(&list) != 0) return interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        // getifaddrs lists an interface once per address, so entries sharing a name are merged.
        auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const Interface& i) { return i.name == entry->ifa_name; });
        if (found == interfaces.end()) found = interfaces.insert(interfaces.end(), Interface{entry->ifa_name});
        const unsigned flags = entry->ifa_flags;
        found->up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0;
        found->loopback = (flags & IFF_LOOPBACK) != 0;
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        // Sticky, since a later entry of another family must not clear an address already found.
        found->hasAddress = found->hasAddress || family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return interfaces;
}

int internetConnectionStatus()
{
    return statusOf(currentInterfaces());
}

int localWiFiConnectionStatus()
{
    return internetConnectionStatus() == 2 ? 2 : 0;
}

} // namespace Platform::NetworkReachability
