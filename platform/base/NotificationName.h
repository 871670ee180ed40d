#pragma once

#include <cstddef>
#include <string_view>

namespace Platform
{

// The name of a notification. Made only from a string literal, at compile time, so that every name is one
// of the constants the posters and observers share (platform/Notifications.h) and outlives them all.
class NotificationName
{
public:
    template <std::size_t N>
    explicit consteval NotificationName(const char (&literal)[N]) : name(literal, N - 1)
    {
    }

    constexpr std::string_view text() const { return name; }
    friend constexpr bool operator==(NotificationName a, NotificationName b) { return a.name == b.name; }

private:
    std::string_view name;
};

} // namespace Platform
