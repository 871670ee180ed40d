#pragma once

#include <optional>
#include <string>

namespace Platform
{
class UserDefaults;
}

// A key-value store shared by the user's installations. `synchronize` answers false when the store cannot
// be reached; then its values are not to be trusted.
class CloudKeyValueStore
{
public:
    virtual ~CloudKeyValueStore() = default;
    virtual bool synchronize() = 0;
    virtual std::optional<std::string> string(const std::string& key) const = 0;
    // No value removes the key.
    virtual void set(const std::string& key, const std::optional<std::string>& value) = 0;
};

// The store of a machine that shares with no other: a store file of its own.
class DefaultsKeyValueStore final : public CloudKeyValueStore
{
public:
    explicit DefaultsKeyValueStore(Platform::UserDefaults& store) : store(store) {}
    bool synchronize() override;
    std::optional<std::string> string(const std::string& key) const override;
    void set(const std::string& key, const std::optional<std::string>& value) override;

private:
    Platform::UserDefaults& store;
};
