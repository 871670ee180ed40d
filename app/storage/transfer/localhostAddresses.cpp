#include "app/storage/transfer/localhostAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace localhostAddresses
{
namespace
{
std::string dotted(const sockaddr* address)
{
    char text[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    return ::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr ? text : "";
}

// Calls `take` with each interface entry that has an IPv4 address, in the system's order, until it answers
// true; nothing when the interfaces cannot be listed.
template <typename Take> void forEachIPv4(Take take)
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET && take(*entry)) break;
    ::freeifaddrs(list);
}
} // namespace

std::optional<std::string> getWiFiIPAddress()
{
    std::optional<std::string> found;
    forEachIPv4([&](const ifaddrs& entry) {
        if ((entry.ifa_flags & IFF_UP) == 0 || (entry.ifa_flags & IFF_LOOPBACK) != 0) return false;
        found = dotted(entry.ifa_addr);
        return true;
    });
    return found;
}

std::map<std::string, std::string> listGetAddress()
{
    std::map<std::string, std::string> addresses;
    forEachIPv4([&](const ifaddrs& entry) {
        addresses[entry.ifa_name] = dotted(entry.ifa_addr);
        return false;
    });
    return addresses;
}

} // namespace localhostAddresses
