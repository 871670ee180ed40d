#include "platform/window/XEventPump.h"

// JUCE's X window system and its loaded X library, which its module header declares only on request.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace Platform
{
namespace
{
// Well under a 60 Hz window's frame: a click waits no longer than that.
constexpr int pumpMilliseconds = 10;
} // namespace

XEventPump::XEventPump()
{
    startTimer(pumpMilliseconds);
}

XEventPump::~XEventPump()
{
    stopTimer();
}

void XEventPump::timerCallback()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || system->getDisplay() == nullptr) return;
    // JUCE's reader returns at once when the library holds nothing and the socket has nothing to read.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(
        juce::X11Symbols::getInstance()->xConnectionNumber(system->getDisplay()));
}

} // namespace Platform
