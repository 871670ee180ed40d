#pragma once

#include <juce_events/juce_events.h>

namespace Platform
{

// JUCE reads the X server's events when the connection's socket turns readable. While a window paints
// without pause, the X library often finds the socket full as it writes the window's image, and reads what
// arrived meanwhile (clicks, keys) into its own queue; the socket then stays quiet and those events wait
// until something else arrives, however long the window keeps painting. The pump hands JUCE's reader the
// connection every few milliseconds, so that it takes whatever the library has queued. Main thread; alive
// while windows are open.
class XEventPump final : private juce::Timer
{
public:
    XEventPump();
    ~XEventPump() override;

private:
    void timerCallback() override;
};

} // namespace Platform
