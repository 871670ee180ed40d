#pragma once

#include "platform/base/NotificationName.h"

#include <initializer_list>
#include <string>
#include <vector>

// The texts of notification names, in order, to compare with the names a test saw posted.
inline std::vector<std::string> texts(std::initializer_list<Platform::NotificationName> names)
{
    std::vector<std::string> result;
    for (const Platform::NotificationName name : names)
        result.emplace_back(name.text());
    return result;
}
