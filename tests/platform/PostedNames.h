#pragma once

#include "platform/base/ScopedObservers.h"

#include <initializer_list>
#include <string>
#include <vector>

// The names of the watched notifications posted while it lives, in order.
struct PostedNames
{
    explicit PostedNames(std::initializer_list<Platform::NotificationName> watched)
    {
        for (const Platform::NotificationName name : watched)
            observers.observe(name, [this](const Platform::Notification& n) { names.emplace_back(n.name.text()); });
    }
    PostedNames(const PostedNames&) = delete;
    PostedNames& operator=(const PostedNames&) = delete;
    std::vector<std::string> names;
    Platform::ScopedObservers observers;
};
