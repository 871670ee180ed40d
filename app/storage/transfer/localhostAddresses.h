#pragma once

#include <optional>
#include <string>

// The machine's IPv4 addresses, as the song transfer shows them.
namespace localhostAddresses
{
// The dotted address of the first interface that is up, not a loopback and has an IPv4 address (the
// interface the other machines of the local network reach this one on); none when there is none or the
// interfaces cannot be listed.
std::optional<std::string> getWiFiIPAddress();
} // namespace localhostAddresses
