#pragma once

#include "menu/messages/AdsManager.h"
#include "menu/messages/CloudKeyValueStore.h"
#include "menu/messages/Keychain.h"
#include "platform/services/UserDefaults.h"

#include <juce_core/juce_core.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The stores a messages manager keeps its data in, in memory and a fresh defaults file, with the router
// values of a test.
struct MemoryKeychain final : Keychain
{
    std::map<std::string, std::string> items;
    std::optional<std::string> password(const std::string& service, const std::string& account) const override
    {
        const auto found = items.find(service + "|" + account);
        return found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void setPassword(const std::string& service, const std::string& account,
                     const std::string& value) override
    {
        items[service + "|" + account] = value;
    }
};

struct MemoryKeyValueStore final : CloudKeyValueStore
{
    bool reachable = true;
    std::map<std::string, std::string> values;
    bool synchronize() override { return reachable; }
    std::optional<std::string> string(const std::string& key) const override
    {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void set(const std::string& key, const std::optional<std::string>& value) override
    {
        if (value)
            values[key] = *value;
        else
            values.erase(key);
    }
};

struct AdsTestServices
{
    // A defaults file of its own, so that tests may run side by side.
    explicit AdsTestServices(const std::string& name)
        : temporary("vantor-" + name + ".xml"), file(temporary.getFile().getFullPathName().toStdString())
    {
        defaults = std::make_unique<Platform::UserDefaults>(file.string());
        values.baseUrl = "http://127.0.0.1:1"; // refuses at once: no test leaves the machine
        values.salt = ServerInteractions::defaultSalt;
        values.bundleIdentifier = "org.vantor.full";
        values.version = "5.2.0";
        values.deviceId = "_vendor";
        values.language = "en-US";
        values.platform = "x86_64";
        values.systemVersion = "Linux 6.1";
    }

    AdsManager::Services services()
    {
        return {*defaults, keychain, cloud, [this] { return values; }, values.bundleIdentifier, "Vantor"};
    }

    juce::TemporaryFile temporary;
    std::filesystem::path file;
    std::unique_ptr<Platform::UserDefaults> defaults;
    MemoryKeychain keychain;
    MemoryKeyValueStore cloud;
    ServerInteractions::RequestValues values;
};

// The unsigned query a signed router URL carries ("B=", its padding put back).
inline std::string signedQuery(const std::string& url)
{
    const size_t at = url.find("&B=");
    if (at == std::string::npos) return {};
    juce::String payload(url.substr(at + 3, url.find('&', at + 3) - at - 3));
    while (payload.length() % 4 != 0)
        payload << "=";
    juce::MemoryOutputStream out;
    juce::Base64::convertFromBase64(out, payload);
    return out.toString().toStdString();
}
