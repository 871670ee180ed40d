#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

// Downloads of a URL's body (http or https, through libcurl) off the message thread.

// The body of `url`, read on the calling thread while `running` holds; false when the connection fails or
// times out, or the download is abandoned on the way. `status`, when given, receives the HTTP status (0
// without an answer).
bool downloadBody(const juce::URL& url, const std::atomic<bool>& running, juce::MemoryBlock& body, int timeoutMs,
                  int* status = nullptr);

// Downloads on a thread of its own and hands the outcome to `done` on the message thread, unless `running`
// was cleared first (there, by whoever abandons the download). `ok` is false on failure or an HTTP status of
// 400 or more.
void downloadOnThread(const juce::URL& url, int timeoutMs, std::shared_ptr<std::atomic<bool>> running,
                      std::function<void(bool ok, const juce::MemoryBlock& body)> done);
