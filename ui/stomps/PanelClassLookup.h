#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

// The panel a class name makes, from the first of the families that has a class of that name; null when
// none has. `Class` is a record of a name and a maker.
template <typename Class>
auto makeFromFamilies(std::string_view className, std::initializer_list<std::span<const Class> (*)()> families)
    -> decltype(std::declval<const Class&>().make())
{
    for (const auto family : families)
    {
        const std::span<const Class> classes = family();
        const auto found = std::ranges::find_if(classes, [className](const Class& c) { return c.name == className; });
        if (found != classes.end()) return found->make();
    }
    return nullptr;
}
