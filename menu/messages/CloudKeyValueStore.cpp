/*
 * Passes the key-value interface on to a UserDefaults store that it refers to but does not own.
 */
#include "menu/messages/CloudKeyValueStore.h"

#include "platform/services/UserDefaults.h"

bool DefaultsKeyValueStore::synchronize()
{
    return store.synchronize();
}

std::optional<std::string> DefaultsKeyValueStore::string(const std::string& key) const
{
    // Asking for the key first keeps a missing value apart from a stored empty text.
    if (!store.objectForKey(key)) return std::nullopt;
    return store.stringForKey(key);
}

void DefaultsKeyValueStore::set(const std::string& key, const std::optional<std::string>& value)
{
    if (value)
        store.set(key, *value);
    else
        store.remove(key);
}
