#pragma once

#include <functional>

namespace Platform
{

// Runs JUCE's message loop on the calling thread, which becomes the program's main thread, until
// `stopMessageLoop` is called or `tick` answers false. `tick` runs on that thread every
// `tickMilliseconds`, for the work the program's own queues hold. A JUCE GUI initialiser must be alive.
// JUCE's loop runs once per process: it cannot be started again after it stopped.
void runMessageLoop(int tickMilliseconds, std::function<bool()> tick);
// Main thread: ends the loop after the message being handled.
void stopMessageLoop();

} // namespace Platform
