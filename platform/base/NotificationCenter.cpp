/*
 * Keeps one mutex-guarded list of observers: adding appends an entry, removing erases it by token,
 * and posting calls copies of the matching ones.
 */
#include "platform/base/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace Platform
{

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter centre;
    return centre;
}

int NotificationCenter::addObserver(NotificationName name, Observer observer)
{
    std::lock_guard<std::mutex> guard(mutex);
    const int token = nextToken++;
    entries.push_back({token, name, std::move(observer)});
    return token;
}

void NotificationCenter::removeObserver(int token)
{
    std::lock_guard<std::mutex> guard(mutex);
    std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
}

void NotificationCenter::post(NotificationName name, NotificationInfo userInfo)
{
    std::vector<Observer> targets;
    {
        // Held only while copying, so an observer can add, remove or post without deadlocking on
        // this non-recursive mutex; one removed after the copy still gets this notification.
        std::lock_guard<std::mutex> guard(mutex);
        for (const Entry& e : entries)
            if (e.name == name) targets.push_back(e.observer);
    }
    const Notification notification{name, std::move(userInfo)};
    for (const Observer& o : targets)
        o(notification);
}

} // namespace Platform
