/*
 * Keeps named factories in a list searched from the start, which preserves the order of adding.
 */
#include "ui/main/ScreenRegistry.h"

#include <algorithm>

bool ScreenRegistry::add(std::string name, ScreenFactory factory)
{
    if (name.empty() || find(name) != nullptr) return false;
    screens.push_back({std::move(name), std::move(factory)});
    return true;
}

const ScreenFactory* ScreenRegistry::find(const std::string& name) const
{
    const auto at = std::find_if(screens.begin(), screens.end(), [&](const Entry& e) { return e.name == name; });
    // Points into the vector, so a later add may leave it dangling; use it before adding more
    // screens.
    return at != screens.end() ? &at->factory : nullptr;
}

std::vector<std::string> ScreenRegistry::names() const
{
    std::vector<std::string> all;
    for (const Entry& e : screens)
        all.push_back(e.name);
    return all;
}
