#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform
{

// The types a notification's user info holds.
template <typename T>
concept NotificationValueType = std::same_as<T, bool> || std::same_as<T, int64_t> ||
    std::same_as<T, double> || std::same_as<T, std::string>;

// A key of a notification's user info with the type of its value. Made only from a string literal, at
// compile time, like a notification's name.
template <NotificationValueType T> class NotificationKey
{
public:
    using Value = T;

    template <std::size_t N>
    explicit consteval NotificationKey(const char (&literal)[N]) : key(literal, N - 1)
    {
    }

    constexpr std::string_view text() const { return key; }

private:
    std::string_view key;
};

} // namespace Platform
