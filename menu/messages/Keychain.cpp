/*
 * Keeps passwords as entries of a UserDefaults store, with service and account joined into one
 * key.
 */
#include "menu/messages/Keychain.h"

#include "platform/services/UserDefaults.h"

namespace
{
std::string keyOf(const std::string& service, const std::string& account)
{
    // Service "app" and account "user" give "app|user"; reading and writing must build the same
    // key.
    return service + "|" + account;
}
} // namespace

std::optional<std::string> DefaultsKeychain::password(const std::string& service,
                                                      const std::string& account) const
{
    if (!store.objectForKey(keyOf(service, account))) return std::nullopt;
    return store.stringForKey(keyOf(service, account));
}

void DefaultsKeychain::setPassword(const std::string& service, const std::string& account,
                                   const std::string& value)
{
    store.set(keyOf(service, account), value);
    // Synchronized at each change, so the caller has no separate save to make.
    store.synchronize();
}
