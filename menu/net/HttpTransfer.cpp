/*
 * Runs a blocking libcurl GET on a worker thread and posts its outcome to the JUCE message thread.
 * The transfer and its worker share one cancel flag, held by shared pointer so that a posted
 * answer can still read it after the transfer is gone. libcurl reaches the two callbacks during
 * the request: one collects the body up to the limit, the other polls the flag.
 */
#include "menu/net/HttpTransfer.h"

#include "ui/kit/WebRequest.h"

#include <juce_events/juce_events.h>

namespace
{
struct Receiving
{
    std::string* body;
    size_t maxBytes;
    bool tooLong = false;
};

size_t received(char* data, size_t size, size_t count, void* user)
{
    auto& into = *static_cast<Receiving*>(user);
    const size_t bytes = size * count;
    if (into.body->size() + bytes > into.maxBytes)
    {
        into.tooLong = true;
        // Taking fewer bytes than offered makes libcurl abort the transfer with a write error.
        return 0;
    }
    into.body->append(data, bytes);
    return bytes;
}

int progressed(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancelled = static_cast<const std::atomic<bool>*>(user);
    // A non-zero result makes libcurl abort the request.
    return cancelled != nullptr && cancelled->load() ? 1 : 0;
}

} // namespace

HttpAnswer httpGet(const std::string& url, int timeoutSeconds, size_t maxBytes, const std::atomic<bool>* cancelled)
{
    HttpAnswer answer;
    CURL* curl = newWebRequest();
    if (curl == nullptr) return answer;
    Receiving into{&answer.body, maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, received);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &into);
    // libcurl calls the progress function only while this option is 0, so cancelling depends on
    // it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressed);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancelled));
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);
    answer.ok = code == CURLE_OK && !into.tooLong && answer.status >= 200 && answer.status < 300;
    // An aborted or refused request may have left part of a body behind; the status stays
    // readable.
    if (!answer.ok) answer.body.clear();
    return answer;
}

HttpTransfer::HttpTransfer(const std::string& url, int timeoutSeconds, std::function<void(HttpAnswer)> done,
                           size_t maxBytes)
{
    worker = std::thread([url, timeoutSeconds, maxBytes, state = shared, done = std::move(done)]() mutable {
        HttpAnswer answer = httpGet(url, timeoutSeconds, maxBytes, &state->cancelled);
        if (state->cancelled) return;
        // The callback moves out of the worker into the message, so it may destroy the transfer
        // while it is running.
        juce::MessageManager::callAsync([state, done = std::move(done), answer = std::move(answer)]() mutable {
            if (!state->cancelled) done(std::move(answer));
        });
    });
}

HttpTransfer::~HttpTransfer()
{
    // The flag must be set before the join, or the join would last until the request ended by
    // itself.
    shared->cancelled = true;
    if (worker.joinable()) worker.join();
}
