#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

// Downloads of a URL's body (http or https, through libcurl) off the message thread.

// Downloads on a thread of its own and hands the outcome to `done` on the message thread, unless `running`
// was cleared first (there, by whoever abandons the download): `ok` when the body came whole, with the
// HTTP status.
void downloadOnThread(const juce::URL& url, int timeoutMs, std::shared_ptr<std::atomic<bool>> running,
                      std::function<void(bool ok, int status, const juce::MemoryBlock& body)> done);
// Whether a download's outcome is a body to use: whole, and not an HTTP error.
inline bool isGoodAnswer(bool ok, int status)
{
    return ok && status < 400;
}
// How many threads of `downloadOnThread` have not ended yet; a program waits for none before it ends JUCE.
int runningDownloads();
