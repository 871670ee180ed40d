/*
 * Reads the connection status from the caller's source, or from the platform when none is given,
 * and on failure shows an alert and answers false, so the caller only has to stop.
 */
#include "app/storage/ReachabilityAlerts.h"

#include "platform/services/AlertPresenter.h"
#include "platform/services/NetworkReachability.h"

namespace ReachabilityAlerts
{
namespace
{
void alertNotConnected(const char* message)
{
    Platform::presentAlert({"", message, {{"Cancel", true}}}, [](size_t) {});
}
} // namespace

bool isConnetedToAnyNetworkAlertIfNot(const Status& status)
{
    // Any status other than 0 counts as connected.
    if ((status ? status() : Platform::NetworkReachability::internetConnectionStatus()) != 0) return true;
    alertAnyNetworkNotConnected();
    return false;
}

bool isConnetedToWiFiNetworkAlertIfNot(const Status& status)
{
    // Stricter than the check above: only 2, the local network, passes.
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
