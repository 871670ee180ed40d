/*
 * Exercises three things: copying an audio file through the shared pasteboard and back, turning a
 * list of network interfaces into a status number, and the alerts that tell the user a connection
 * is lacking. The status numbers link the last two: 0 is no connection, 1 is wide area only, 2 is
 * a local network. The pasteboard and the alert presenter are reached through global calls, so
 * each test sets up the contents or presenter it depends on.
 */
#include "app/storage/ReachabilityAlerts.h"
#include "app/storage/UXAudioPasteboard.h"

#include "app/storage/FileManager.h"
#include "platform/base/FileUtilities.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Pasteboard.h"
#include "tests/platform/TestFolder.h"

using AudioPasteboard = TestFolder;

TEST_F(AudioPasteboard, CopiesAFileAsPiecesAndPastesTheSameBytes)
{
    environment.set("TMPDIR", path("").c_str());
    // This size fills two pieces of 5242880 bytes and leaves 12000000 - 10485760 = 1514240 for a
    // shorter third one.
    std::vector<uint8_t> bytes(12000000);
    // i * 7 alone repeats every 256 bytes. Adding i / 4096 shifts the pattern by one in each
    // further 4096-byte block.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + i / 4096);
    ASSERT_TRUE(writeBytesToFile(bytes, path("take.m4a")));
    const UXAudioPasteboard pasteboard;
    ASSERT_TRUE(pasteboard.copyAudioFile(path("take.m4a")));
    EXPECT_TRUE(std::filesystem::exists(FileManager::appTemporaryPath() + "/temp.m4a"));
    const auto items = Platform::Pasteboard::general().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].at(Platform::Pasteboard::audioType).size(), 5242880u);
    EXPECT_EQ(items[1].at(Platform::Pasteboard::audioType).size(), 5242880u);
    EXPECT_EQ(items[2].at(Platform::Pasteboard::audioType).size(), 1514240u);
    EXPECT_TRUE(pasteboard.hasItemsToPaste());
    const auto pasted = pasteboard.pasteAudioFile();
    ASSERT_TRUE(pasted.has_value());
    std::vector<uint8_t> back;
    ASSERT_TRUE(readFileToBytes(*pasted, back));
    EXPECT_EQ(back, bytes);
    // A source that cannot be found must be reported through the result, not by an exception.
    EXPECT_FALSE(pasteboard.copyAudioFile(path("missing.wav")));
}

TEST(AudioPasteboardText, TextIsNothingToPaste)
{
    Platform::Pasteboard::general().setItems({{{Platform::Pasteboard::textType, {'h', 'i'}}}});
    const UXAudioPasteboard pasteboard;
    EXPECT_FALSE(pasteboard.hasItemsToPaste());
    EXPECT_FALSE(pasteboard.pasteAudioFile().has_value());
}

TEST(NetworkReachability, LocalAndWideAreaInterfaces)
{
    using Platform::NetworkReachability::Interface;
    using Platform::NetworkReachability::statusOf;
    const Interface loopback{"lo", true, true, true};
    EXPECT_EQ(statusOf({loopback}), 0);
    EXPECT_EQ(statusOf({loopback, {"wwan0", true, false, true}}), 1);
    EXPECT_EQ(statusOf({loopback, {"wwan0", true, false, true}, {"wlan0", true, false, true}}), 2);
    // Both the first and the last flag must hold. Each interface here lacks one of them, so
    // neither counts, while eth0 with both gives 2 below.
    EXPECT_EQ(statusOf({{"eth0", false, false, true}, {"enp3s0", true, false, false}}), 0);
    EXPECT_EQ(statusOf({{"eth0", true, false, true}}), 2);
    // The real status depends on the machine running the test, so only its lower bound can be
    // checked.
    EXPECT_GE(Platform::NetworkReachability::internetConnectionStatus(), 0);
}

TEST(ReachabilityAlerts, TellTheUserWhenNotConnected)
{
    std::vector<Platform::Alert> shown;
    // The presenter holds a reference to the local vector, so it has to be replaced before this
    // test returns.
    Platform::setAlertPresenter([&](const Platform::Alert& alert, const auto&) { shown.push_back(alert); });
    EXPECT_TRUE(ReachabilityAlerts::isConnetedToAnyNetworkAlertIfNot([] { return 1; }));
    EXPECT_TRUE(ReachabilityAlerts::isConnetedToWiFiNetworkAlertIfNot([] { return 2; }));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(ReachabilityAlerts::isConnetedToWiFiNetworkAlertIfNot([] { return 1; })); // cellular only
    EXPECT_FALSE(ReachabilityAlerts::isConnetedToAnyNetworkAlertIfNot([] { return 0; }));
    Platform::setAlertPresenter({});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "You are not connected to a Wi-Fi network. Please connect and retry.");
    EXPECT_EQ(shown[1].message, "You are not connected to a network. Please connect and retry.");
    EXPECT_EQ(shown[1].title, "");
    ASSERT_EQ(shown[1].buttons.size(), 1u);
    EXPECT_EQ(shown[1].buttons[0].title, "Cancel");
    EXPECT_TRUE(shown[1].buttons[0].cancel);
}
