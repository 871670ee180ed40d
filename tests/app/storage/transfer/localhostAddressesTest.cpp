/*
 * Checks that the address found for this machine parses as dotted IPv4 and does not start with
 * 127., skipping when none is found.
 */
#include "app/storage/transfer/localhostAddresses.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

TEST(LocalhostAddresses, TheNetworkAddressIsAnIPv4AddressOtherThanTheLoopback)
{
    const auto address = localhostAddresses::getWiFiIPAddress();
    if (!address) GTEST_SKIP() << "this machine has no network interface";
    in_addr parsed{};
    EXPECT_EQ(::inet_pton(AF_INET, address->c_str(), &parsed), 1) << *address;
    EXPECT_NE(address->rfind("127.", 0), 0u) << *address;
}
