#pragma once

#include <string>
#include <vector>

namespace Platform
{

// Whether the machine is on a network: 0 no connection, 1 a wide-area (cellular or dial-up) link only,
// 2 a local network (Wi-Fi or wired), on which the song transfer's server can be reached.
namespace NetworkReachability
{

struct Interface
{
    std::string name;
    bool up = false;        // up and running
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or IPv6 address
};

int statusOf(const std::vector<Interface>& interfaces);
std::vector<Interface> currentInterfaces();
int internetConnectionStatus();  // statusOf(currentInterfaces())
int localWiFiConnectionStatus(); // 2 on a local network, else 0

} // namespace NetworkReachability
} // namespace Platform
