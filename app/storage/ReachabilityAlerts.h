#pragma once

#include <functional>

// Checks, before a network feature starts, that the machine is on a network (or on a local network for
// the song transfer), and tells the user when it is not.
namespace ReachabilityAlerts
{
// The status source: 0 none, 2 local network (Platform::NetworkReachability by default).
using Status = std::function<int()>;

bool isConnetedToAnyNetworkAlertIfNot(const Status& status = {});
bool isConnetedToWiFiNetworkAlertIfNot(const Status& status = {});
void alertAnyNetworkNotConnected();
void alertWifiNotConnected();
} // namespace ReachabilityAlerts
