#pragma once

#include "platform/base/ScopedObservers.h"

#include <memory>

// Observers of the shared notification centre for a view that a handler of the same notification may delete:
// the centre calls every observer it found when the post began, so a handler of a view already gone is
// skipped here instead of running on a dead view. Removed with their holder.
class GuardedObservers
{
public:
    void removeAll() { observers.removeAll(); }

    template <typename Object>
    void observe(Platform::NotificationName name, Object* object, void (Object::*handler)())
    {
        observers.observe(name,
                          [alive = std::weak_ptr<int>(token), object, handler](const Platform::Notification&)
                          {
                              if (!alive.expired()) (object->*handler)();
                          });
    }
    template <typename Object>
    void observe(Platform::NotificationName name, Object* object,
                 void (Object::*handler)(const Platform::Notification&))
    {
        observers.observe(
            name,
            [alive = std::weak_ptr<int>(token), object, handler](const Platform::Notification& n)
            {
                if (!alive.expired()) (object->*handler)(n);
            });
    }

private:
    std::shared_ptr<int> token = std::make_shared<int>(0);
    Platform::ScopedObservers observers;
};
