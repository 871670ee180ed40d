#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace Platform
{

// One value of a notification's user info.
using NotificationValue = std::variant<bool, int64_t, double, std::string>;
using NotificationInfo = std::map<std::string, NotificationValue>;

struct Notification
{
    std::string name;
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
    int addObserver(std::string name, Observer observer);
    void removeObserver(int token);
    void post(const std::string& name, NotificationInfo userInfo = {});

private:
    struct Entry
    {
        int token;
        std::string name;
        Observer observer;
    };

    std::mutex mutex;
    std::vector<Entry> entries;
    int nextToken = 1;
};

} // namespace Platform
