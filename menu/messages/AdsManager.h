#pragma once

#include "menu/messages/AdsPeripheralInfo.h"
#include "menu/router/ServerInteractions.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/OneShotTimer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class UserDefaults;
struct AudioRoute;
} // namespace Platform
class AdsViewController;
class CloudKeyValueStore;
class Keychain;

// The process-wide manager of the maker's messages: promotional panels and news. It builds their signed
// GIAPPMSG router requests, hands panel requests to its panel controller, remembers the messages shown
// and the news received, counts the showings of timed messages, keeps a per-user identifier in the
// keychain and the shared key-value store, records the audio inputs used and asks for consent to usage
// data. It does no network access itself. Main thread only.
//
// The remembered lists are sets kept in the user defaults as JSON arrays: "AdMessageIDs" and
// "NewsMessageIDs" of id texts, "TimedMessageIDs" of {"inAppId", "totalLaunches", "currentLaunches"},
// "AccessoriesIDs" of the six fields of an accessory. Every change is written at once.
class AdsManager
{
public:
    struct Services
    {
        Platform::UserDefaults& defaults;
        Keychain& keychain;
        CloudKeyValueStore& cloud;
        // The router values of a request, read when it is built.
        std::function<ServerInteractions::RequestValues()> requestValues;
        std::string bundleIdentifier;
        std::string displayName;
        // The audio session's route, read on every route change of the engine; none: no accessories.
        std::function<Platform::AudioRoute()> currentRoute;
    };
    // This installation's: the standard user defaults and router values, the product's identifier and
    // name, and a keychain and a key-value store in files of their own in the configuration folder.
    static Services standardServices(std::function<Platform::AudioRoute()> currentRoute);

    struct TimedMessage
    {
        std::string inAppId;
        int64_t totalLaunches = 0;
        int64_t currentLaunches = 0;
        bool operator==(const TimedMessage&) const = default;
    };

    static constexpr const char* newsType = "NEWS";
    static constexpr const char* settingsType = "SETTINGS";
    static constexpr const char* shopType = "INTHESHOP";
    static constexpr const char* adMessageIdsKey = "AdMessageIDs";
    static constexpr const char* newsMessageIdsKey = "NewsMessageIDs";
    static constexpr const char* timedMessageIdsKey = "TimedMessageIDs";
    static constexpr const char* accessoriesIdsKey = "AccessoriesIDs";
    static constexpr const char* sendUsageDataKey = "settingSendUsageData";
    static constexpr const char* askedToSendUsageDataKey = "settingUserWasAskedToSendUsageData";
    // How long a held-back panel waits once panels are let through again.
    static constexpr int heldPanelDelayMs = 10'000;

    explicit AdsManager(Services services);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Makes the shared instance, replacing an earlier one; `shared` is null before.
    static AdsManager& create(Services services);
    static AdsManager* shared();
    static void destroyShared();

    // Panels and news.
    void requestAd(const std::string& type);
    std::string getRequestURLForNews() const;
    std::string getRequestURL(const std::string& type, const std::string& ids) const;
    std::string getBaseConnectionURL(const std::string& requestWord, const std::string& extra) const;
    void setShowDisabled(bool disabled);
    void doShowUrlTimed();
    bool showDisabled() const { return dontShowAds; }
    const std::string& cachedShowAdURL() const { return cachedAdUrl; }
    bool heldPanelPending() const { return cachedShowTimed.isRunning(); }
    AdsViewController& adsViewController() { return *panel; }

    // Message bookkeeping.
    void addMessageId(const std::string& id);
    void resetMessageIds();
    std::vector<std::string> getAdMessageIDs() const;
    std::string getNonNullAdMessageIDs() const; // joined by "_"
    void addNewsId(const std::string& id);
    void resetNewsIds();
    std::vector<std::string> getNewsMessageIDs() const;
    std::string getNonNullNewsMessageIDs() const;
    void addTimedMessageId(const std::string& id, int64_t numberOfLaunches);
    void increaseTimedMessageCurrentLaunches(const std::string& id);
    void resetTimedMessageCurrentLaunches(const std::string& id);
    int64_t numberOfCurrentLaunchesForTimedMessage(const std::string& id) const;
    std::vector<TimedMessage> getTimedMessageIDs() const;

    // Identifier, devices and consent.
    std::optional<std::string> getUUID() const;
    void syncWithICloud();
    // The shared store changed elsewhere: `accountChange` when its account did.
    void iCloudStorageDidChange(bool accountChange, const std::vector<std::string>& changedKeys);
    void resetUUID();
    const std::string& keychainAccountID() const { return accountId; }
    const std::string& keychainUUIDKey() const { return uuidKey; }
    void addDevice(const AdsPeripheralInfo& device);
    // Records the first input of the route, by its port name.
    void addCurrentDevice(const Platform::AudioRoute& route);
    std::vector<AdsPeripheralInfo> getAccessories() const;
    static std::string getDevicesIDsString() { return {}; }
    void requestUserAgreement();

private:
    std::vector<std::string> idsOf(const char* key) const;
    void addId(const char* key, const std::string& id);
    void writeTimed(const std::vector<TimedMessage>& timed);
    void changeTimed(const std::string& id, const std::function<void(TimedMessage&)>& change);

    Services services;
    std::string accountId, uuidKey;
    std::unique_ptr<AdsViewController> panel;
    bool dontShowAds = false;
    std::string cachedAdUrl;
    OneShotTimer cachedShowTimed;
    Platform::ScopedObservers observers;
};
