#pragma once

#include "platform/base/NotificationCenter.h"

#include <initializer_list>
#include <string>
#include <vector>

// The names of the watched notifications posted while it lives, in order.
struct PostedNames
{
    explicit PostedNames(std::initializer_list<Platform::NotificationName> watched)
    {
        for (const Platform::NotificationName name : watched)
            tokens.push_back(Platform::NotificationCenter::shared().addObserver(
                name, [this](const Platform::Notification& n) { names.emplace_back(n.name.text()); }));
    }
    ~PostedNames()
    {
        for (int token : tokens)
            Platform::NotificationCenter::shared().removeObserver(token);
    }
    PostedNames(const PostedNames&) = delete;
    PostedNames& operator=(const PostedNames&) = delete;
    std::vector<std::string> names;
    std::vector<int> tokens;
};
