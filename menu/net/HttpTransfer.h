#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// One GET request of the menu, run on a thread of its own over libcurl, its answer handed to the message
// thread. Only "http" and "https" addresses are fetched; a server's certificate must pass the system's
// default verification of its chain and host name, or the request fails. A body longer than the limit fails
// the request rather than filling the memory. Failures (no connection, a time-out, a status other than
// 2xx) are answers with `ok` false.
struct HttpAnswer
{
    bool ok = false;
    long status = 0;
    std::string body;
};

// The request itself, on the calling thread; `cancelled` (when given) is polled and ends it early.
HttpAnswer httpGet(const std::string& url, int timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>* cancelled = nullptr);

// A request whose answer reaches `done` on the message thread, unless the transfer went first: its end
// stops the request and waits for its thread. Made and ended on the message thread.
class HttpTransfer
{
public:
    static constexpr size_t defaultMaxBytes = size_t{64} << 20;

    HttpTransfer(const std::string& url, int timeoutSeconds, std::function<void(HttpAnswer)> done,
                 size_t maxBytes = defaultMaxBytes);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

private:
    struct Shared
    {
        std::atomic<bool> cancelled = false;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::thread worker;
};
