#pragma once

#include <map>
#include <optional>
#include <string>

// The machine's IPv4 addresses, as the song transfer shows them.
namespace localhostAddresses
{
// The dotted address of the first interface that is up, not a loopback and has an IPv4 address (the
// interface the other machines of the local network reach this one on); none when there is none or the
// interfaces cannot be listed.
std::optional<std::string> getWiFiIPAddress();
// Every interface with an IPv4 address, by name (a later address of a name replaces an earlier one).
std::map<std::string, std::string> listGetAddress();
} // namespace localhostAddresses
