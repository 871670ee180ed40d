#pragma once

#include <cstdint>
#include <optional>

namespace Models
{

// A note value offered by tempo-synchronised effects.
struct NoteDivision
{
    int32_t index;
    int32_t division;  // 0 = 1/32, 1 = 1/16, 2 = 1/8, 3 = 1/4, 4 = 1/2
    int32_t type;      // 0 straight, 1 dotted, 2 triplet
    const char* name;
};

inline constexpr int noteDivisionCount = 13;

// Entry `index` of the ascending table ("1/32" .. "1/2D"); none outside 0..12.
std::optional<NoteDivision> noteDivisionAscending(int index);

// The entry of the descending table ("1/2D" .. "1/32") whose index is `index`.
std::optional<NoteDivision> noteDivisionDescending(int index);

} // namespace Models
