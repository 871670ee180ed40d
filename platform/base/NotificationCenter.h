#pragma once

#include "platform/base/NotificationInfo.h"
#include "platform/base/NotificationName.h"

#include <functional>
#include <mutex>
#include <vector>

namespace Platform
{

struct Notification
{
    NotificationName name;
    NotificationInfo userInfo;
};

// Named notifications delivered synchronously, on the posting thread, to every
// observer of the name, in the order the observers were added. Never used from
// the audio thread: posts from there go through the main queue.
class NotificationCenter
{
public:
    using Observer = std::function<void(const Notification&)>;

    // The process-wide centre.
    static NotificationCenter& shared();

    // Returns a token for `removeObserver`.
    int addObserver(NotificationName name, Observer observer);
    void removeObserver(int token);
    void post(NotificationName name, NotificationInfo userInfo = {});

private:
    struct Entry
    {
        int token;
        NotificationName name;
        Observer observer;
    };

    std::mutex mutex;
    std::vector<Entry> entries;
    int nextToken = 1;
};

} // namespace Platform
