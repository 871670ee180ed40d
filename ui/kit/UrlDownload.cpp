#include "ui/kit/UrlDownload.h"

#include "ui/kit/WebRequest.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
struct Transfer
{
    const std::atomic<bool>& running;
    juce::MemoryOutputStream out;
};

// An abandoned transfer runs to its end, its bytes dropped.
size_t received(char* data, size_t size, size_t count, void* transfer)
{
    auto& t = *static_cast<Transfer*>(transfer);
    if (t.running) t.out.write(data, size * count);
    return size * count;
}

std::atomic<int> downloadThreads{0};


// The body of `url`, read on the calling thread while `running` holds; false when the connection fails or
// times out, or the download is abandoned on the way. `status` receives the HTTP status (0 without an
// answer).
bool downloadBody(const juce::URL& url, const std::atomic<bool>& running, juce::MemoryBlock& body,
                  int timeoutMs, int* status)
{
    if (status != nullptr) *status = 0;
    CURL* curl = newWebRequest();
    if (curl == nullptr) return false;
    Transfer transfer{running, juce::MemoryOutputStream(body, false)};
    const juce::String address = url.toString(true);
    // A connection or a read that waits longer than the time-out fails.
    curl_easy_setopt(curl, CURLOPT_URL, address.toRawUTF8());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, long(timeoutMs / 1000)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &received);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    transfer.out.flush();
    if (status != nullptr) *status = int(code);
    return result == CURLE_OK && running;
}
} // namespace

void downloadOnThread(const juce::URL& url, int timeoutMs, std::shared_ptr<std::atomic<bool>> running,
                      std::function<void(bool ok, int status, const juce::MemoryBlock& body)> done)
{
    // The thread owns its share of the flag and its bytes and ends by itself.
    ++downloadThreads;
    juce::Thread::launch(
        [url, timeoutMs, running, done = std::move(done)]
        {
            struct Ending
            {
                ~Ending() { --downloadThreads; }
            } ending;
            juce::MemoryBlock body;
            int status = 0;
            const bool ok = downloadBody(url, *running, body, timeoutMs, &status);
            // A program that is ending has no message thread left to hand the outcome to.
            if (juce::MessageManager::getInstanceWithoutCreating() == nullptr) return;
            juce::MessageManager::callAsync(
                [running, done, ok, status, body]
                {
                    if (*running) done(ok, status, body);
                });
        });
}

int runningDownloads()
{
    return downloadThreads;
}
