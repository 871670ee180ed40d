#include "app/storage/ReachabilityAlerts.h"

#include "platform/NetworkReachability.h"
#include "ui/main/QNUEAlertController.h"

namespace ReachabilityAlerts
{
namespace
{
void alertNotConnected(const char* message)
{
    QNUEAlertController::presentAlertControllerWithTitle(std::nullopt, message,
                                                         {QNUEAlertAction::actionWithTitle("Cancel", 1)});
}
} // namespace

bool isConnetedToAnyNetworkAlertIfNot(const Status& status)
{
    if ((status ? status() : Platform::NetworkReachability::internetConnectionStatus()) != 0) return true;
    alertAnyNetworkNotConnected();
    return false;
}

bool isConnetedToWiFiNetworkAlertIfNot(const Status& status)
{
    if ((status ? status() : Platform::NetworkReachability::localWiFiConnectionStatus()) == 2) return true;
    alertWifiNotConnected();
    return false;
}

void alertAnyNetworkNotConnected()
{
    alertNotConnected("You are not connected to a network. Please connect and retry.");
}

void alertWifiNotConnected()
{
    alertNotConnected("You are not connected to a Wi-Fi network. Please connect and retry.");
}

} // namespace ReachabilityAlerts
