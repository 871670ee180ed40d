#include "ui/kit/UrlDownload.h"

#include <juce_events/juce_events.h>

namespace
{
constexpr int chunkBytes = 8192;
} // namespace

bool downloadBody(const juce::URL& url, const std::atomic<bool>& running, juce::MemoryBlock& body, int timeoutMs,
                  int* status)
{
    int code = 0;
    const auto options = juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)
                             .withConnectionTimeoutMs(timeoutMs)
                             .withStatusCode(&code);
    const std::unique_ptr<juce::InputStream> stream = url.createInputStream(options);
    if (status != nullptr) *status = code;
    if (stream == nullptr) return false;
    juce::MemoryOutputStream out(body, false);
    char chunk[chunkBytes];
    while (running && !stream->isExhausted())
    {
        const int read = stream->read(chunk, chunkBytes);
        if (read <= 0) break;
        out.write(chunk, static_cast<size_t>(read));
    }
    // A read that returns nothing before the end of the body is the time-out.
    return running && stream->isExhausted();
}

void downloadOnThread(const juce::URL& url, int timeoutMs, std::shared_ptr<std::atomic<bool>> running,
                      std::function<void(bool ok, const juce::MemoryBlock& body)> done)
{
    // The thread owns its share of the flag and its bytes and ends by itself.
    juce::Thread::launch([url, timeoutMs, running, done = std::move(done)] {
        juce::MemoryBlock body;
        int status = 0;
        const bool ok = downloadBody(url, *running, body, timeoutMs, &status) && status < 400;
        juce::MessageManager::callAsync([running, done, ok, body] {
            if (*running) done(ok, body);
        });
    });
}
