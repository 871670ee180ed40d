#include "app/storage/transfer/localhostAddresses.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace
{
bool isDottedQuad(const std::string& text)
{
    in_addr address{};
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}
} // namespace

TEST(LocalhostAddresses, TheNetworkAddressIsNoLoopback)
{
    const auto all = localhostAddresses::listGetAddress();
    for (const auto& [name, address] : all)
        EXPECT_TRUE(isDottedQuad(address)) << name << " " << address;
    const auto wifi = localhostAddresses::getWiFiIPAddress();
    if (!wifi) return; // a machine without a network
    EXPECT_TRUE(isDottedQuad(*wifi));
    EXPECT_NE(wifi->rfind("127.", 0), 0u);
    bool listed = false;
    for (const auto& [name, address] : all)
        listed = listed || address == *wifi;
    EXPECT_TRUE(listed);
}
