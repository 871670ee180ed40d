#pragma once

#include <array>
#include <string_view>

// The eight sections of the rig, in processing order. Their names are the keys
// the preset format stores.
namespace RigSection
{

constexpr int count = 8;
constexpr int amp = 4;
constexpr int cab = 5;
// Sections 0..3 may lend a pitch-engine slot to a pitch model.
constexpr int stompCount = 4;

constexpr std::array<std::string_view, count> names{"stomp0", "stomp1", "stomp2",  "stomp3",
                                                    "amp",    "cab",    "postfx1", "postfx2"};

constexpr bool isValid(int section)
{
    return section >= 0 && section < count;
}
constexpr bool holdsEffect(int section)
{
    return isValid(section) && section != amp && section != cab;
}

// The name of a section; empty outside 0..7.
constexpr std::string_view name(int section)
{
    return isValid(section) ? names[size_t(section)] : std::string_view{};
}

// The index of a section name, -1 for an unknown name.
constexpr int fromName(std::string_view text)
{
    for (int i = 0; i < count; ++i)
        if (names[size_t(i)] == text) return i;
    return -1;
}

} // namespace RigSection
