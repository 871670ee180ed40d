#include "menu/messages/AdsManager.h"

#include "app/core/ProductInformation.h"
#include "app/storage/HashEncryption.h"
#include "menu/messages/AdsViewController.h"
#include "menu/messages/CloudKeyValueStore.h"
#include "menu/messages/Keychain.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"
#include "platform/services/AudioRoute.h"
#include "platform/services/UserDefaults.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace
{
std::unique_ptr<AdsManager>& sharedInstance()
{
    static std::unique_ptr<AdsManager> instance;
    return instance;
}

// A JSON array of the defaults, empty when absent or unreadable.
juce::Array<juce::var> arrayOf(const Platform::UserDefaults& defaults, const char* key)
{
    const juce::var parsed = juce::JSON::parse(juce::String::fromUTF8(defaults.stringForKey(key).c_str()));
    if (const juce::Array<juce::var>* array = parsed.getArray()) return *array;
    return {};
}

void writeArray(Platform::UserDefaults& defaults, const char* key, const juce::Array<juce::var>& array)
{
    defaults.set(key, juce::JSON::toString(juce::var(array), true).toStdString());
    defaults.synchronize();
}

std::string text(const juce::var& value)
{
    return value.toString().toStdString();
}

std::string joined(const std::vector<std::string>& ids)
{
    std::string out;
    for (const std::string& id : ids)
        out += (out.empty() ? "" : "_") + id;
    return out;
}

constexpr const char* accessoryFields[] = {
    "manufacturer", "name", "modelNumber", "serialNumber", "firmwareRevision", "hardwareRevision"};

std::string* fieldsOf(AdsPeripheralInfo& d, size_t i)
{
    std::string* fields[] = {
        &d.manufacturer, &d.name, &d.modelNumber, &d.serialNumber, &d.firmwareRevision, &d.hardwareRevision};
    return fields[i];
}
} // namespace

AdsManager::AdsManager(Services s)
    : services(std::move(s)), accountId(services.bundleIdentifier), uuidKey(accountId + ".UUID"),
      panel(std::make_unique<AdsViewController>(*this))
{
    services.defaults.registerDefaults({{sendUsageDataKey, false}, {askedToSendUsageDataKey, false}});
    services.defaults.synchronize();
    if (services.currentRoute)
        observers.observe(Platform::Notifications::Engine::routeChanged, [this](const Platform::Notification&)
                          { addCurrentDevice(services.currentRoute()); });
    syncWithICloud();
}

AdsManager::Services AdsManager::standardServices(std::function<Platform::AudioRoute()> currentRoute)
{
    const std::string folder = Platform::currentAppFolders().configuration;
    static Platform::UserDefaults keychainFile(folder + "/keychain.xml");
    static Platform::UserDefaults keyValueFile(folder + "/keyvalues.xml");
    static DefaultsKeychain keychain(keychainFile);
    static DefaultsKeyValueStore cloud(keyValueFile);
    return {Platform::UserDefaults::standard(),
            keychain,
            cloud,
            [] { return ServerInteractions::currentValues(); },
            ProductInformation::bundleIdentifier().value_or(""),
            ProductInformation::appName().value_or("Vantor"),
            std::move(currentRoute)};
}

AdsManager::~AdsManager() = default;

AdsManager& AdsManager::create(Services services)
{
    sharedInstance() = std::make_unique<AdsManager>(std::move(services));
    return *sharedInstance();
}

AdsManager* AdsManager::shared()
{
    return sharedInstance().get();
}
void AdsManager::destroyShared()
{
    sharedInstance().reset();
}

// Requests.

std::string AdsManager::getBaseConnectionURL(const std::string& requestWord, const std::string& extra) const
{
    const ServerInteractions::RequestValues values = services.requestValues();
    const auto e = [](const std::string& value) { return HashEncryption::percentEncodedString(value); };
    const std::string query =
        "R=" + e(requestWord) + "&A=" + e(values.bundleIdentifier) + "&V=" + e(values.version) +
        "&D=" + e(getUUID().value_or("")) + "&S=" + e(values.language) + "&H=" + e(values.platform) +
        "&O=" + e(values.systemVersion) + "&U=&T=&HW=" + e(getDevicesIDsString()) + extra;
    return ServerInteractions::encodedURL(ServerInteractions::routerURL(query, values), values);
}

std::string AdsManager::getRequestURL(const std::string& type, const std::string& ids) const
{
    return getBaseConnectionURL("GIAPPMSG", "&L=&DM=" + ids + "&TYPE=" + type);
}

std::string AdsManager::getRequestURLForNews() const
{
    return getRequestURL(newsType, getNonNullNewsMessageIDs());
}

void AdsManager::requestAd(const std::string& type)
{
    const std::string signedUrl = getRequestURL(type, getNonNullAdMessageIDs());
    // Without a router address nothing is asked.
    if (signedUrl.empty()) return;
    const std::string url = signedUrl + "&LP=";
    if (dontShowAds)
        cachedAdUrl = url;
    else
        panel->loadContent(url);
}

void AdsManager::setShowDisabled(bool disabled)
{
    if (disabled == dontShowAds) return;
    dontShowAds = disabled;
    cachedShowTimed.stop();
    if (!disabled && !cachedAdUrl.empty())
        cachedShowTimed.start(heldPanelDelayMs, [this] { doShowUrlTimed(); });
}

void AdsManager::doShowUrlTimed()
{
    if (cachedAdUrl.empty() || dontShowAds) return;
    panel->loadContent(std::exchange(cachedAdUrl, {}));
}

// Message bookkeeping.

std::vector<std::string> AdsManager::idsOf(const char* key) const
{
    std::vector<std::string> ids;
    for (const juce::var& id : arrayOf(services.defaults, key))
        ids.push_back(text(id));
    return ids;
}

void AdsManager::addId(const char* key, const std::string& id)
{
    juce::Array<juce::var> array = arrayOf(services.defaults, key);
    array.addIfNotAlreadyThere(juce::var(juce::String::fromUTF8(id.c_str())));
    writeArray(services.defaults, key, array);
}

void AdsManager::addMessageId(const std::string& id)
{
    addId(adMessageIdsKey, id);
}
void AdsManager::resetMessageIds()
{
    writeArray(services.defaults, adMessageIdsKey, {});
}
std::vector<std::string> AdsManager::getAdMessageIDs() const
{
    return idsOf(adMessageIdsKey);
}
std::string AdsManager::getNonNullAdMessageIDs() const
{
    return joined(getAdMessageIDs());
}
void AdsManager::addNewsId(const std::string& id)
{
    addId(newsMessageIdsKey, id);
}
void AdsManager::resetNewsIds()
{
    writeArray(services.defaults, newsMessageIdsKey, {});
}
std::vector<std::string> AdsManager::getNewsMessageIDs() const
{
    return idsOf(newsMessageIdsKey);
}
std::string AdsManager::getNonNullNewsMessageIDs() const
{
    return joined(getNewsMessageIDs());
}

std::vector<AdsManager::TimedMessage> AdsManager::getTimedMessageIDs() const
{
    std::vector<TimedMessage> timed;
    for (const juce::var& entry : arrayOf(services.defaults, timedMessageIdsKey))
    {
        const TimedMessage message{text(entry["inAppId"]), int64_t(juce::int64(entry["totalLaunches"])),
                                   int64_t(juce::int64(entry["currentLaunches"]))};
        if (std::find(timed.begin(), timed.end(), message) == timed.end()) timed.push_back(message);
    }
    return timed;
}

void AdsManager::writeTimed(const std::vector<TimedMessage>& timed)
{
    juce::Array<juce::var> array;
    for (const TimedMessage& message : timed)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty("inAppId", juce::String::fromUTF8(message.inAppId.c_str()));
        entry->setProperty("totalLaunches", juce::int64(message.totalLaunches));
        entry->setProperty("currentLaunches", juce::int64(message.currentLaunches));
        array.add(juce::var(entry));
    }
    writeArray(services.defaults, timedMessageIdsKey, array);
}

void AdsManager::changeTimed(const std::string& id, const std::function<void(TimedMessage&)>& change)
{
    std::vector<TimedMessage> timed = getTimedMessageIDs();
    for (TimedMessage& message : timed)
        if (message.inAppId == id) change(message);
    writeTimed(timed);
}

void AdsManager::addTimedMessageId(const std::string& id, int64_t numberOfLaunches)
{
    std::vector<TimedMessage> timed = getTimedMessageIDs();
    const bool known =
        std::any_of(timed.begin(), timed.end(), [&](const TimedMessage& m) { return m.inAppId == id; });
    if (!known) timed.push_back({id, numberOfLaunches, 0});
    writeTimed(timed);
}

void AdsManager::increaseTimedMessageCurrentLaunches(const std::string& id)
{
    changeTimed(id, [](TimedMessage& m) { ++m.currentLaunches; });
}

void AdsManager::resetTimedMessageCurrentLaunches(const std::string& id)
{
    changeTimed(id, [](TimedMessage& m) { m.currentLaunches = 0; });
}

int64_t AdsManager::numberOfCurrentLaunchesForTimedMessage(const std::string& id) const
{
    for (const TimedMessage& message : getTimedMessageIDs())
        if (message.inAppId == id) return message.currentLaunches;
    return 0;
}

// The per-user identifier: the shared store's value wins over the keychain's.

std::optional<std::string> AdsManager::getUUID() const
{
    return services.keychain.password(uuidKey, accountId);
}

void AdsManager::syncWithICloud()
{
    if (!services.cloud.synchronize()) return;
    std::optional<std::string> kept = getUUID();
    const std::optional<std::string> shared = services.cloud.string(uuidKey);
    if (!shared)
    {
        if (!kept)
        {
            kept = juce::Uuid().toDashedString().toUpperCase().toStdString();
            services.keychain.setPassword(uuidKey, accountId, *kept);
        }
        services.cloud.set(uuidKey, kept);
        services.cloud.synchronize();
    }
    else if (kept != shared)
        services.keychain.setPassword(uuidKey, accountId, *shared);
}

void AdsManager::iCloudStorageDidChange(bool accountChange, const std::vector<std::string>& changedKeys)
{
    if (accountChange) return;
    for (const std::string& key : changedKeys)
    {
        if (key != uuidKey) continue;
        const std::optional<std::string> shared = services.cloud.string(key);
        if (shared && shared != getUUID()) services.keychain.setPassword(uuidKey, accountId, *shared);
    }
}

void AdsManager::resetUUID()
{
    services.cloud.set(uuidKey, std::nullopt);
    services.cloud.synchronize();
    services.keychain.setPassword(uuidKey, accountId, "");
}

// Accessories and consent.

std::vector<AdsPeripheralInfo> AdsManager::getAccessories() const
{
    std::vector<AdsPeripheralInfo> devices;
    for (const juce::var& entry : arrayOf(services.defaults, accessoriesIdsKey))
    {
        AdsPeripheralInfo device;
        for (size_t i = 0; i < std::size(accessoryFields); ++i)
            *fieldsOf(device, i) = text(entry[accessoryFields[i]]);
        if (std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(device);
    }
    return devices;
}

void AdsManager::addDevice(const AdsPeripheralInfo& device)
{
    std::vector<AdsPeripheralInfo> devices = getAccessories();
    if (std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(device);
    juce::Array<juce::var> array;
    for (AdsPeripheralInfo& d : devices)
    {
        auto* entry = new juce::DynamicObject();
        for (size_t i = 0; i < std::size(accessoryFields); ++i)
            entry->setProperty(accessoryFields[i], juce::String::fromUTF8(fieldsOf(d, i)->c_str()));
        array.add(juce::var(entry));
    }
    writeArray(services.defaults, accessoriesIdsKey, array);
}

void AdsManager::addCurrentDevice(const Platform::AudioRoute& route)
{
    if (route.inputs.empty()) return;
    AdsPeripheralInfo device{"", route.inputs.front().portName, "", "", "", ""};
    addDevice(device);
}

void AdsManager::requestUserAgreement()
{
    if (services.defaults.boolForKey(askedToSendUsageDataKey)) return;
    Platform::Alert alert;
    alert.title = "Enable Analytics?";
    alert.message =
        "Help us to improve " + services.displayName +
        " by sending anonymous usage data to Quenor. You can always change this option from System "
        "settings";
    alert.buttons = {{"Dismiss", true}, {"Enable", false}};
    Platform::presentAlert(alert,
                           [&defaults = services.defaults](size_t button)
                           {
                               defaults.set(sendUsageDataKey, button == 1);
                               defaults.set(askedToSendUsageDataKey, true);
                               defaults.synchronize();
                           });
}
