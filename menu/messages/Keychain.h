#pragma once

#include <optional>
#include <string>

namespace Platform
{
class UserDefaults;
}

// The password of a service and account pair, kept across launches.
class Keychain
{
public:
    virtual ~Keychain() = default;
    virtual std::optional<std::string> password(const std::string& service,
                                                const std::string& account) const = 0;
    virtual void setPassword(const std::string& service, const std::string& account,
                             const std::string& value) = 0;
};

// A keychain kept in a store file of its own (replaced atomically at every change).
class DefaultsKeychain final : public Keychain
{
public:
    explicit DefaultsKeychain(Platform::UserDefaults& store) : store(store) {}
    std::optional<std::string> password(const std::string& service,
                                        const std::string& account) const override;
    void setPassword(const std::string& service, const std::string& account,
                     const std::string& value) override;

private:
    Platform::UserDefaults& store;
};
