#include "menu/messages/AdsManager.h"

#include "menu/messages/AdsViewController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AudioRoute.h"
#include "tests/menu/messages/AdsTestServices.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/LocalHttpServer.h"
#include "ui/kit/UrlDownload.h"

#include <gtest/gtest.h>

namespace
{
class AdsManagerTest : public ::testing::Test
{
protected:
    // Every download ends before JUCE does.
    ~AdsManagerTest() override { runUntil([] { return runningDownloads() == 0; }, 10.0); }

    AdsTestServices stores{"ads-manager"};
};

TEST_F(AdsManagerTest, MessageAndNewsIdsAreSetsJoinedByUnderscores)
{
    AdsManager manager(stores.services());
    EXPECT_TRUE(manager.getAdMessageIDs().empty());
    EXPECT_EQ(manager.getNonNullAdMessageIDs(), "");
    for (const char* id : {"a", "b_c", "a"})
        manager.addMessageId(id);
    EXPECT_EQ(manager.getAdMessageIDs(), (std::vector<std::string>{"a", "b_c"}));
    // An id holding "_" is not told apart.
    EXPECT_EQ(manager.getNonNullAdMessageIDs(), "a_b_c");
    manager.addNewsId("n1");
    manager.resetMessageIds();
    EXPECT_TRUE(manager.getAdMessageIDs().empty());
    EXPECT_EQ(manager.getNewsMessageIDs(), std::vector<std::string>{"n1"});

    // The lists are kept in the user defaults, written at once.
    Platform::UserDefaults reread(stores.file.string());
    EXPECT_EQ(reread.stringForKey(AdsManager::newsMessageIdsKey), R"(["n1"])");
    manager.resetNewsIds();
    reread.reload();
    EXPECT_EQ(reread.stringForKey(AdsManager::newsMessageIdsKey), "[]");
}

TEST_F(AdsManagerTest, ATimedMessageCountsItsShowingsAndKeepsItsFirstTotal)
{
    AdsManager manager(stores.services());
    EXPECT_EQ(manager.numberOfCurrentLaunchesForTimedMessage("t"), 0);
    manager.increaseTimedMessageCurrentLaunches("t"); // no entry: unchanged
    EXPECT_TRUE(manager.getTimedMessageIDs().empty());
    manager.addTimedMessageId("t", 2);
    manager.addTimedMessageId("t", 5);
    manager.increaseTimedMessageCurrentLaunches("t");
    manager.increaseTimedMessageCurrentLaunches("t");
    EXPECT_EQ(manager.getTimedMessageIDs(), (std::vector<AdsManager::TimedMessage>{{"t", 2, 2}}));
    manager.resetTimedMessageCurrentLaunches("t");
    EXPECT_EQ(manager.numberOfCurrentLaunchesForTimedMessage("t"), 0);
}

TEST_F(AdsManagerTest, TheSharedStoresIdentifierWinsOverTheKeychains)
{
    const std::string key = "org.vantor.full.UUID", item = "org.vantor.full.UUID|org.vantor.full";
    const struct
    {
        const char* what;
        bool reachable;
        std::optional<std::string> cloud, keychain;
        std::optional<std::string> keychainAfter, cloudAfter; // "new": a fresh identifier in both
    } cases[] = {
        {"store unreachable", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"nothing anywhere", true, std::nullopt, std::nullopt, "new", "new"},
        {"keychain only", true, std::nullopt, "K", "K", "K"},
        {"store only", true, "C", std::nullopt, "C", "C"},
        {"both differ", true, "C", "K", "C", "C"},
    };
    for (const auto& c : cases)
    {
        AdsTestServices s{"ads-identifier"};
        s.cloud.reachable = c.reachable;
        if (c.cloud) s.cloud.values[key] = *c.cloud;
        if (c.keychain) s.keychain.items[item] = *c.keychain;
        AdsManager manager(s.services());
        const auto kept = manager.getUUID();
        const auto shared = s.cloud.string(key);
        if (c.keychainAfter == std::optional<std::string>("new"))
        {
            ASSERT_TRUE(kept.has_value()) << c.what;
            EXPECT_EQ(kept->size(), 36u) << c.what;
            EXPECT_EQ(shared, kept) << c.what;
        }
        else
        {
            EXPECT_EQ(kept, c.keychainAfter) << c.what;
            EXPECT_EQ(shared, c.cloudAfter) << c.what;
        }
    }
}

TEST_F(AdsManagerTest, ChangesOfTheSharedStoreReachTheKeychainAndAResetEmptiesBoth)
{
    AdsManager manager(stores.services());
    const std::string key = manager.keychainUUIDKey();
    stores.cloud.values[key] = "elsewhere";
    manager.iCloudStorageDidChange(true, {key}); // an account change is not taken
    EXPECT_NE(manager.getUUID(), "elsewhere");
    manager.iCloudStorageDidChange(false, {"other", key});
    EXPECT_EQ(manager.getUUID(), "elsewhere");
    manager.resetUUID();
    EXPECT_EQ(manager.getUUID(), "");
    EXPECT_FALSE(stores.cloud.string(key).has_value());
}

TEST_F(AdsManagerTest, MessageRequestsCarryTheCommonQueryEscaped)
{
    stores.values.baseUrl = "https://router.example";
    stores.cloud.values["org.vantor.full.UUID"] = "AB-12";
    AdsManager manager(stores.services());
    manager.addNewsId("n1");
    manager.addNewsId("n2");
    const std::string news = manager.getRequestURLForNews();
    EXPECT_EQ(news.rfind("https://router.example/ai/qnr.php?A=", 0), 0u);
    EXPECT_EQ(signedQuery(news), "R=GIAPPMSG&A=org%2Evantor%2Efull&V=5%2E2%2E0&D=AB%2D12&S=en%2DUS&H=x86%5F64"
                                 "&O=Linux%206%2E1&U=&T=&HW=&L=&DM=n1_n2&TYPE=NEWS");
    // The panel request with no ids shown: "&DM=" then "&TYPE=", and "&LP=" after the signature.
    manager.setShowDisabled(true);
    manager.requestAd(AdsManager::settingsType);
    const std::string panel = manager.cachedShowAdURL();
    EXPECT_EQ(panel.substr(panel.size() - 4), "&LP=");
    EXPECT_NE(signedQuery(panel).find("&DM=&TYPE=SETTINGS"), std::string::npos);
    EXPECT_EQ(panel, manager.getRequestURL("SETTINGS", "") + "&LP=");
}

TEST_F(AdsManagerTest, WithoutARouterAddressNoPanelIsAsked)
{
    stores.values.baseUrl.clear();
    AdsManager manager(stores.services());
    manager.setShowDisabled(true);
    manager.requestAd(AdsManager::shopType);
    EXPECT_EQ(manager.cachedShowAdURL(), "");
    EXPECT_EQ(manager.getRequestURLForNews(), "");
}

TEST_F(AdsManagerTest, AHeldBackPanelIsShownOnceWhenPanelsAreLetThrough)
{
    AdsManager manager(stores.services());
    manager.setShowDisabled(false); // unchanged: nothing happens
    manager.setShowDisabled(true);
    manager.setShowDisabled(false); // nothing held back: no timer
    EXPECT_FALSE(manager.heldPanelPending());

    manager.setShowDisabled(true);
    manager.requestAd(AdsManager::settingsType);
    const std::string held = manager.cachedShowAdURL();
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(manager.adsViewController().urlRequestString(), "");
    manager.setShowDisabled(false);
    EXPECT_TRUE(manager.heldPanelPending());
    // The timer's action (after heldPanelDelayMs) loads it, once.
    manager.doShowUrlTimed();
    EXPECT_EQ(manager.adsViewController().urlRequestString(), held);
    EXPECT_EQ(manager.cachedShowAdURL(), "");
    // Held back again before the timer runs: the timer goes.
    manager.setShowDisabled(true);
    manager.requestAd(AdsManager::shopType);
    manager.setShowDisabled(false);
    manager.setShowDisabled(true);
    EXPECT_FALSE(manager.heldPanelPending());
}

TEST_F(AdsManagerTest, EachAudioInputIsRecordedOnce)
{
    AdsManager manager(stores.services());
    Platform::AudioRoute route;
    manager.addCurrentDevice(route); // no input: nothing
    EXPECT_TRUE(manager.getAccessories().empty());
    route.inputs = {{"USBAudio", "Tiny Interface"}, {"MicrophoneBuiltIn", "Mic"}};
    manager.addCurrentDevice(route);
    manager.addCurrentDevice(route);
    ASSERT_EQ(manager.getAccessories().size(), 1u);
    EXPECT_EQ(manager.getAccessories()[0], (AdsPeripheralInfo{"", "Tiny Interface", "", "", "", ""}));
    manager.addDevice(AdsPeripheralInfo{});
    EXPECT_EQ(manager.getAccessories().size(), 2u);
    EXPECT_EQ(manager.getAccessories()[1].name, "-");
}

TEST_F(AdsManagerTest, TheEnginesRouteChangesRecordTheInput)
{
    AdsManager::Services services = stores.services();
    services.currentRoute = [] { return Platform::AudioRoute{{{"USBAudio", "Desk Interface"}}, {}}; };
    AdsManager manager(services);
    Platform::NotificationCenter::shared().post(Platform::Notifications::Engine::routeChanged);
    ASSERT_EQ(manager.getAccessories().size(), 1u);
    EXPECT_EQ(manager.getAccessories()[0].name, "Desk Interface");
}

TEST_F(AdsManagerTest, TheConsentIsAskedUntilAnswered)
{
    for (const size_t button : {size_t(0), size_t(1)})
    {
        AdsTestServices s{"ads-consent"};
        AdsManager manager(s.services());
        int asked = 0;
        Platform::setAlertPresenter(
            [&](const Platform::Alert& alert, const std::function<void(size_t)>& tapped)
            {
                ++asked;
                EXPECT_EQ(alert.title, "Enable Analytics?");
                EXPECT_NE(alert.message.find("improve Vantor by"), std::string::npos);
                ASSERT_EQ(alert.buttons.size(), 2u);
                EXPECT_TRUE(alert.buttons[0].cancel);
                tapped(button);
            });
        EXPECT_FALSE(s.defaults->boolForKey(AdsManager::sendUsageDataKey));
        manager.requestUserAgreement();
        manager.requestUserAgreement();
        Platform::setAlertPresenter({});
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(s.defaults->boolForKey(AdsManager::sendUsageDataKey), button == 1);
        EXPECT_TRUE(s.defaults->boolForKey(AdsManager::askedToSendUsageDataKey));
    }
}

LocalHttpServer::Response answer(const juce::String& text)
{
    LocalHttpServer::Response r;
    r.body.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return r;
}

// The path and query of a URL made with another base address.
juce::String pathOf(const std::string& url, const std::string& base)
{
    return juce::String(url.substr(base.size()));
}

// The road of a panel: the signed request reaches the router, its descriptor names a page, the page's
// message is recorded and the panel slides into the window; the next request names the message as seen.
TEST_F(AdsManagerTest, APanelRequestedFromTheRouterIsShownAndRemembered)
{
    LocalHttpServer pages({{"/offer.html", answer("<html><head><title>Offer</title><script>var CURRENTMSG = "
                                                  "\"m1\";</script></head><body>New pedals</body></html>")}});
    const juce::String descriptor =
        "{\"TYPE\": \"STANDARD\", \"URL\": \"" + pages.url("/offer.html").toString(false) + "\"}";

    // The signed paths do not hang on the address: the digest and payload are of the query alone.
    AdsManager planner(stores.services());
    const std::string first = planner.getRequestURL("SETTINGS", "") + "&LP=";
    const std::string second = planner.getRequestURL("SETTINGS", "m1") + "&LP=";
    LocalHttpServer router({{pathOf(first, stores.values.baseUrl), answer(descriptor)},
                            {pathOf(second, stores.values.baseUrl), answer("{\"ERROR\": 1}")}});
    stores.values.baseUrl = router.url("").toString(false).trimCharactersAtEnd("/").toStdString();

    juce::Component window;
    window.setBounds(0, 0, 1024, 768);
    AdsManager manager(stores.services());
    manager.adsViewController().setHostWindow(&window);
    manager.requestAd(AdsManager::settingsType);
    AdsViewController& panel = manager.adsViewController();
    ASSERT_TRUE(runUntil([&] { return panel.isShown(); }, 10.0));
    EXPECT_EQ(panel.view()->getParentComponent(), &window);
    EXPECT_EQ(panel.view()->page().title, "Offer");
    EXPECT_EQ(manager.getAdMessageIDs(), std::vector<std::string>{"m1"});
    // It slides up from the bottom to fill the window.
    EXPECT_TRUE(runUntil([&] { return panel.view()->getBounds() == window.getLocalBounds(); }, 5.0));

    // The next request names the seen message; the router has no panel for it, and the old one goes.
    manager.requestAd(AdsManager::settingsType);
    EXPECT_FALSE(panel.isShown());
    EXPECT_TRUE(runUntil([&] { return router.served() == 2; }, 10.0));
    runUntil([] { return false; }, 0.2);
    EXPECT_FALSE(panel.isShown());
}

} // namespace
