#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>

// The control among `controls` (pointers; unconnected outlets are null) whose tag, the id of the parameter it
// drives, is `tag`; null when none has it.
template <typename Controls> auto controlOfTag(const Controls& controls, int tag) -> std::ranges::range_value_t<Controls>
{
    const auto found = std::ranges::find_if(controls, [tag](const auto* c) { return c && c->tag() == tag; });
    return found == std::ranges::end(controls) ? nullptr : *found;
}
