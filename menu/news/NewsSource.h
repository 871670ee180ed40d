#pragma once

#include <string>
#include <vector>

// Where the news page gets its request and keeps the ids of every news item ever received: the messages
// manager in the program, a stand-in in tests.
class NewsSource
{
public:
    virtual ~NewsSource() = default;
    // The signed news request; empty when there is no router, and then nothing is fetched.
    virtual std::string requestUrlForNews() = 0;
    virtual std::vector<std::string> newsMessageIds() = 0;
    virtual void addNewsId(const std::string& id) = 0;
};
