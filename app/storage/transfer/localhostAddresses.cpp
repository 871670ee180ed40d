/*
 * Finds the address to show by walking the system's interface list and taking the first IPv4 entry
 * that fits.
 */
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
} // namespace

std::optional<std::string> getWiFiIPAddress()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    // An entry may carry no address, so the null test comes before the family is read. The text
    // found is a copy and outlives the list freed below.
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next)
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
            (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0)
            found = dotted(entry->ifa_addr);
    ::freeifaddrs(list);
    return found;
}

} // namespace localhostAddresses
