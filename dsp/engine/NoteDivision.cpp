/*
 * Builds the two note-value tables at compile time, the descending one mirrored from the ascending
 * one, and looks entries up by index, giving none for an unknown index.
 */
#include "dsp/engine/NoteDivision.h"

#include <array>

namespace Models
{
namespace
{
constexpr std::array<NoteDivision, noteDivisionCount> ascending{{
    {0, 0, 0, "1/32"},
    {1, 1, 0, "1/16"},
    {2, 1, 2, "1/16T"},
    {3, 1, 1, "1/16D"},
    {4, 2, 0, "1/8"},
    {5, 2, 2, "1/8T"},
    {6, 2, 1, "1/8D"},
    {7, 3, 0, "1/4"},
    {8, 3, 2, "1/4T"},
    {9, 3, 1, "1/4D"},
    {10, 4, 0, "1/2"},
    {11, 4, 2, "1/2T"},
    {12, 4, 1, "1/2D"},
}};

constexpr std::array<NoteDivision, noteDivisionCount> makeDescending()
{
    std::array<NoteDivision, noteDivisionCount> table{};
    for (int i = 0; i < noteDivisionCount; ++i)
    {
        table[size_t(i)] = ascending[size_t(noteDivisionCount - 1 - i)];
        // The mirrored copy is renumbered because the lookup below matches on this field: 1/4 is
        // entry 7 ascending and becomes 12 - 7 = 5 here.
        table[size_t(i)].index = i;
    }
    return table;
}

constexpr auto descending = makeDescending();
} // namespace

std::optional<NoteDivision> noteDivisionAscending(int index)
{
    if (index < 0 || index >= noteDivisionCount)
        return std::nullopt;
    return ascending[size_t(index)];
}

std::optional<NoteDivision> noteDivisionDescending(int index)
{
    for (const auto& entry : descending)
        if (entry.index == index)
            return entry;
    return std::nullopt;
}

} // namespace Models
