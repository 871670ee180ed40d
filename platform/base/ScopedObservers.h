#pragma once

#include "platform/base/NotificationCenter.h"

#include <utility>
#include <vector>

namespace Platform
{

// Observers of the shared notification centre that are removed when their holder goes.
class ScopedObservers
{
public:
    ScopedObservers() = default;
    ScopedObservers(ScopedObservers&& other) noexcept : tokens(std::exchange(other.tokens, {})) {}
    ScopedObservers& operator=(ScopedObservers&&) = delete;
    ~ScopedObservers() { removeAll(); }

    // Removes every observer added so far; the holder may add others afterwards.
    void removeAll()
    {
        for (const int token : std::exchange(tokens, {}))
            NotificationCenter::shared().removeObserver(token);
    }

    void observe(NotificationName name, NotificationCenter::Observer observer)
    {
        tokens.push_back(NotificationCenter::shared().addObserver(name, std::move(observer)));
    }
    // A handler of `object` that takes no notification, or the notification.
    template <typename Object> void observe(NotificationName name, Object* object, void (Object::*handler)())
    {
        observe(name, [object, handler](const Notification&) { (object->*handler)(); });
    }
    template <typename Object>
    void observe(NotificationName name, Object* object, void (Object::*handler)(const Notification&))
    {
        observe(name, [object, handler](const Notification& n) { (object->*handler)(n); });
    }

private:
    std::vector<int> tokens;
};

} // namespace Platform
