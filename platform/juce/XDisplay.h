#pragma once

#include <string>

namespace Platform
{

// Why no window can be opened on this machine: the X display is not named (DISPLAY unset or empty), the X
// library cannot be loaded, or the display does not answer. Empty when a window can be opened. Asks the
// display itself, before JUCE's windowing starts, so that a missing display is said once and plainly.
std::string displayProblem();

// From now on an X request the server refuses (an atom no window manager made, a window already gone) is
// ignored, as a desktop program does, instead of ending the process through the X library's default
// handler. JUCE installs such a handler only for programs it starts itself. Call before the first window.
void ignoreRefusedXRequests();

} // namespace Platform
