#pragma once

#include "platform/base/NotificationKey.h"

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Platform
{

// A value that may go under a key of type T: a value of exactly that type (no bool under an integer key,
// no integer under a real one), or any text under a text key.
template <typename V, typename T>
concept NotificationValueOf = std::same_as<std::remove_cvref_t<V>, T> ||
    (std::same_as<T, std::string>&& std::convertible_to<V, std::string>);

// The user info of a notification: values under typed keys, read back with the key's type.
class NotificationInfo
{
public:
    template <typename T, NotificationValueOf<T> V> NotificationInfo& set(NotificationKey<T> key, V&& value)
    {
        values.insert_or_assign(key.text(), Value(std::in_place_type<T>, std::forward<V>(value)));
        return *this;
    }

    // None when the info has no value under the key.
    template <typename T> std::optional<T> get(NotificationKey<T> key) const
    {
        const auto found = values.find(key.text());
        if (found == values.end()) return std::nullopt;
        const T* value = std::get_if<T>(&found->second);
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    template <typename T> T get(NotificationKey<T> key, std::type_identity_t<T> fallback) const
    {
        return get(key).value_or(std::move(fallback));
    }

private:
    using Value = std::variant<bool, int64_t, double, std::string>;
    std::map<std::string_view, Value> values;
};

} // namespace Platform
